#include "platform/screen/macro.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace volt {

namespace {

constexpr int degrees_per_turn = 360;
constexpr int degrees_per_quarter = 90;

struct SinCos {
  double sin = 0.0;
  double cos = 1.0;
};

// Sine and cosine of whole degrees. The multiples of 30 degrees get their exact values: a move such as R3 at
// 30 degrees really meets the tie −1.5 and rounds it to even, where the floating-point sine of 30° lies just
// below 0.5. Quarter turns are exact as well, so an unrotated move stays exactly the move written.
SinCos sin_cos_degrees(int degrees) {
  const int reduced = (degrees % degrees_per_turn + degrees_per_turn) % degrees_per_turn;
  const int within = reduced % degrees_per_quarter;
  const double half_root_three = std::numbers::sqrt3 / 2.0;
  SinCos base;
  if (within == 30) {
    base = {0.5, half_root_three};
  } else if (within == 60) {
    base = {half_root_three, 0.5};
  } else if (within != 0) {
    const double radians = within * std::numbers::pi / 180.0;
    base = {std::sin(radians), std::cos(radians)};
  }
  switch (reduced / degrees_per_quarter) {
    case 1: return {base.cos, -base.sin};
    case 2: return {-base.sin, -base.cos};
    case 3: return {-base.cos, base.sin};
    default: return base;
  }
}

// A "=" value as an integer argument: ties to even; beyond the int range it clamps, and NaN counts as 0.
std::int64_t integer_value(double value) {
  watch_drawing_number(value);
  if (std::isnan(value)) return 0;
  constexpr double low = std::numeric_limits<int>::min();
  constexpr double high = std::numeric_limits<int>::max();
  return static_cast<std::int64_t>(std::nearbyint(std::clamp(value, low, high)));
}

int clamp_to_int(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Direction {
  char letter;
  int dx;
  int dy;
};

// Unit moves in screen units (y grows downwards) before rotation.
constexpr std::array<Direction, 8> directions{{
    {'U', 0, -1},
    {'D', 0, 1},
    {'L', -1, 0},
    {'R', 1, 0},
    {'E', 1, -1},
    {'F', 1, 1},
    {'G', -1, 1},
    {'H', -1, -1},
}};

const Direction* find_direction(char letter) {
  const auto found = std::find_if(directions.begin(), directions.end(),
                                  [letter](const Direction& d) { return d.letter == letter; });
  return found == directions.end() ? nullptr : &*found;
}

bool is_move_letter(char letter) { return letter == 'M' || find_direction(letter) != nullptr; }

// The B and N prefixes of one move.
struct Prefixes {
  bool blind = false;         // move the pen without drawing
  bool return_after = false;  // draw, then put the pen back where the move started
};

struct Argument {
  enum class Kind { absent, malformed, present };
  Kind kind = Kind::absent;
  int value = 0;
  // Written with "+" or "-": makes M relative.
  bool explicit_sign = false;
  bool present() const { return kind == Kind::present; }
};

// One run of a macro text. Every command consumes at least one character, so malformed text is passed over
// command by command and the run always ends.
class MacroRun {
 public:
  MacroRun(Canvas& canvas, MacroState& state, std::string_view text, std::span<const double> values)
      : canvas_(canvas), state_(state), text_(text), values_(values) {}

  void run(StepObserver* observer) {
    while (skip_separators()) {
      run_command();
      if (observer != nullptr) observer->after_step();
    }
  }

 private:
  // Skips blanks and ";" between commands; false at the end of the text.
  bool skip_separators() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == ';')) ++pos_;
    return pos_ < text_.size();
  }
  void skip_blanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  char peek() const { return pos_ < text_.size() ? upper(text_[pos_]) : '\0'; }
  char take() { return upper(text_[pos_++]); }
  bool take_if(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  void run_command() {
    const char letter = take();
    switch (letter) {
      case 'B':
      case 'N': run_prefixed_move(letter); return;
      case 'T':
        if (take_if('A')) turn_to(argument());
        return;
      case 'A': quarter_turn(argument()); return;
      case 'C': set_colour(argument()); return;
      case 'P': fill(); return;
      case 'S': argument(); return;  // The scale stays at one pixel per unit.
      default:
        if (is_move_letter(letter)) run_move(letter, Prefixes{});
        return;  // Unknown letters, and X (no sub-macros here), are passed over.
    }
  }

  void run_prefixed_move(char first) {
    Prefixes prefixes;
    for (char letter = first;; letter = take()) {
      if (letter == 'B') prefixes.blind = true;
      if (letter == 'N') prefixes.return_after = true;
      skip_blanks();
      if (peek() != 'B' && peek() != 'N') break;
    }
    // A prefix without a move is dropped; whatever follows is read as the next command.
    if (is_move_letter(peek())) run_move(take(), prefixes);
  }

  void run_move(char letter, Prefixes prefixes) {
    if (letter == 'M') {
      run_point_move(prefixes);
      return;
    }
    const Argument length = argument();
    if (length.kind == Argument::Kind::malformed) return;
    // A move without an argument goes one unit.
    const double n = length.present() ? length.value : 1;
    const Direction& direction = *find_direction(letter);
    move_by(n * direction.dx, n * direction.dy, prefixes);
  }

  // M x,y: to the point (x, y), or by (x, y) when x carries a sign.
  void run_point_move(Prefixes prefixes) {
    const Argument x = argument();
    if (!x.present()) return;
    skip_blanks();
    if (!take_if(',')) return;
    const Argument y = argument();
    if (!y.present()) return;
    if (x.explicit_sign) {
      move_by(x.value, y.value, prefixes);
    } else {
      go_to({round_coord(x.value), round_coord(y.value)}, prefixes);
    }
  }

  // A relative move: rotated, each component rounded ties to even on its own, then added to the pen.
  void move_by(double dx, double dy, Prefixes prefixes) {
    const SinCos rotation = sin_cos_degrees(state_.rotation_degrees);
    const int rotated_dx = round_coord(dx * rotation.cos + dy * rotation.sin);
    const int rotated_dy = round_coord(-dx * rotation.sin + dy * rotation.cos);
    const Point pen = canvas_.pen();
    // round_coord keeps the pen within its far-off range however many huge moves are made.
    go_to({round_coord(static_cast<double>(pen.x) + rotated_dx), round_coord(static_cast<double>(pen.y) + rotated_dy)},
          prefixes);
  }

  void go_to(Point target, Prefixes prefixes) {
    const Point from = canvas_.pen();
    if (!prefixes.blind) canvas_.draw_line(from.x, from.y, target.x, target.y, state_.colour);
    canvas_.set_pen(prefixes.return_after ? from : target);
  }

  void turn_to(Argument degrees) {
    // Any angle is reduced modulo 360 rather than refused, so 360 and −360 mean 0.
    if (degrees.present()) state_.rotation_degrees = degrees.value % degrees_per_turn;
  }

  void quarter_turn(Argument quarters) {
    if (quarters.present()) state_.rotation_degrees = degrees_per_quarter * ((quarters.value % 4 + 4) % 4);
  }

  void set_colour(Argument colour) {
    if (colour.present()) state_.colour = pixel_colour(colour.value);
  }

  // P f,b at the pen position.
  void fill() {
    const Argument fill_colour = argument();
    if (!fill_colour.present()) return;
    skip_blanks();
    if (!take_if(',')) return;
    const Argument border_colour = argument();
    if (!border_colour.present()) return;
    const Point pen = canvas_.pen();
    canvas_.flood_fill(pen.x, pen.y, fill_colour.value, border_colour.value);
  }

  // An optional sign, then "=" (the next value of the list) or decimal digits.
  Argument argument() {
    skip_blanks();
    Argument result;
    bool negative = false;
    if (peek() == '+' || peek() == '-') {
      result.explicit_sign = true;
      negative = take() == '-';
      skip_blanks();
    }
    std::int64_t magnitude = 0;
    if (take_if('=')) {
      magnitude = next_value();
    } else if (is_digit(peek())) {
      magnitude = digits();
    } else {
      result.kind = result.explicit_sign ? Argument::Kind::malformed : Argument::Kind::absent;
      return result;
    }
    result.kind = Argument::Kind::present;
    result.value = clamp_to_int(negative ? -magnitude : magnitude);
    return result;
  }

  // Decimal digits; a number too long for an int saturates instead of overflowing.
  std::int64_t digits() {
    constexpr std::int64_t saturated = std::int64_t{1} << 40;
    std::int64_t value = 0;
    while (is_digit(peek())) value = std::min(value * 10 + (take() - '0'), saturated);
    return value;
  }

  std::int64_t next_value() { return next_value_ < values_.size() ? integer_value(values_[next_value_++]) : 0; }

  Canvas& canvas_;
  MacroState& state_;
  std::string_view text_;
  std::span<const double> values_;
  std::size_t pos_ = 0;
  std::size_t next_value_ = 0;
};

}  // namespace

void run_macro(Canvas& canvas, MacroState& state, std::string_view text, std::span<const double> values,
               StepObserver* observer) {
  MacroRun(canvas, state, text, values).run(observer);
}

}  // namespace volt
