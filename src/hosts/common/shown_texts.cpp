#include "hosts/common/shown_texts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/text/cp437.h"

namespace volt {

namespace {

// Texts whose tops lie this close together read as one line: the key legends of a page's bottom line mix
// fonts whose glyphs start a pixel or two apart.
constexpr int line_tolerance = 4;
// Every page has its title in the screen's top row.
constexpr int title_band = 16;
// Every topic page has its key legends in the bottom band; the small digits there name the keys on key caps.
constexpr int key_band_top = 463;
constexpr std::uint16_t no_panel = 0xFFFF;

TextBox clipped(TextBox box) {
  return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, screen_width),
          std::min(box.bottom, screen_height)};
}

// Whether a text has a letter or a digit to read. One without is drawing rather than words: the key caps of the
// key legends, arrowheads, the menu's blinking prompt, which a screen reader would otherwise announce at every blink.
// The Enter key's sign ("<─┘", its corner code 217) names a key, as a letter does.
bool has_words(std::string_view cp437) {
  return std::any_of(cp437.begin(), cp437.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // Code page 437's letters beyond ASCII: the accented Latin ones and the Greek ones (Ω, µ, π, ...).
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 128 && c <= 165) ||
           (c >= 224 && c <= 238) || c == 217;
  });
}

// A bare number or a row of them, without a unit: "80", "-2", "0,25", ".8", "0   90   180".
bool is_number_text(std::string_view cp437) {
  bool digit = false;
  for (const char c : cp437) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.' && c != ',' && c != '+' && c != '-' && c != ' ') {
      return false;
    }
  }
  return digit;
}

int numbers_in(std::string_view cp437) {
  int count = 0;
  bool in_number = false;
  for (const char c : cp437) {
    const bool part = c != ' ';
    if (part && !in_number) ++count;
    in_number = part;
  }
  return count;
}

bool contains(TextBox outer, TextBox inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

int area(TextBox box) { return (box.right - box.left) * (box.bottom - box.top); }

TextBox united(TextBox a, TextBox b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Blanks collapsed to one, none at the ends.
std::string tidy(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The text as a reader should hear it. The program's fonts draw their own glyphs at a few codes whose code page
// 437 pictures mean something else (the banner's registered sign at the code of "♪", the arrow of font 31 at the
// code of "┼", the return-key arrow of font 32 at the code of "Ñ").
std::string readable(std::string_view cp437, int font) {
  std::string out;
  for (const char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    const char* own = nullptr;
    if (font == 31) {
      switch (c) {
        case 13: own = "®"; break;
        case 14: own = "©"; break;
        case 21: own = "↑"; break;
        case 22: own = "↓"; break;
        case 23: own = "►"; break;
        case 24: own = "◄"; break;
        case 197: own = "→"; break;
        default: break;
      }
    } else if (font == 32 && c == 165) {
      own = "↵";
    }
    out += own != nullptr ? std::string(own) : cp437_to_unicode_text(std::string_view(&ch, 1));
  }
  return out;
}

}  // namespace

void ShownTexts::text(std::int64_t, int, int, int font, int colour, int, std::string_view text) {
  remember(text, font, colour);
}

void ShownTexts::cell(std::int64_t, int, int, int colour, std::string_view text) { remember(text, 0, colour); }

void ShownTexts::remember(std::string_view cp437, int font, int colour) {
  pending_text_.assign(cp437);
  pending_font_ = font;
  pending_colour_ = pixel_colour(colour);
  pending_ = true;
}

void ShownTexts::drawn(const Canvas& canvas, TextBox box) {
  if (!pending_) return;
  pending_ = false;
  box = clipped(box);
  if (box.left >= box.right || box.top >= box.bottom || !has_words(pending_text_)) return;
  // A text drawn where another began takes its place; its memory is used again, as pages redraw their values
  // where they stood at every key.
  auto at = std::find_if(shown_.begin(), shown_.end(),
                         [&](const Shown& s) { return s.box.left == box.left && s.box.top == box.top; });
  if (at == shown_.end()) at = shown_.insert(shown_.end(), Shown{});
  Shown& shown = *at;
  shown.text.assign(pending_text_);
  shown.font = pending_font_;
  shown.box = box;
  shown.colour = pending_colour_;
  shown.serial = next_serial_++;
  shown.result.reset();
  shown.label_bytes = 0;
  last_serial_ = shown.serial;
  shown.ink.clear();
  const Canvas::Pixels& pixels = canvas.pixels();
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const auto offset = static_cast<std::uint32_t>(y * screen_width + x);
      if (pixels[offset] == shown.colour) shown.ink.push_back(offset);
    }
  // A text no pixel of shows, or one lost in a patch of its own colour, is not to be seen.
  const auto area = static_cast<std::size_t>(box.right - box.left) * static_cast<std::size_t>(box.bottom - box.top);
  if (shown.ink.empty() || shown.ink.size() == area) {
    shown_.erase(at);
    last_serial_ = 0;
  }
  changed_ = true;
}

void ShownTexts::result(TextBox field, std::size_t label_bytes) {
  const auto at = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.serial == last_serial_; });
  if (last_serial_ == 0 || at == shown_.end()) return;
  at->result = field;
  at->label_bytes = label_bytes;
}

void ShownTexts::set_computed_values(ComputedValues values) {
  if (values == computed_values_) return;
  computed_values_ = values;
  changed_ = true;
}

bool ShownTexts::says_result(const Spoken& spoken) const {
  if (computed_values_ == ComputedValues::shown) return false;
  for (const Shown& s : shown_)
    if (s.result && std::find(spoken.texts.begin(), spoken.texts.end(), s.serial) != spoken.texts.end()) return true;
  return false;
}

bool ShownTexts::covered(std::uint32_t at) const {
  if (computed_values_ == ComputedValues::shown) return false;
  const int x = static_cast<int>(at % screen_width), y = static_cast<int>(at / screen_width);
  return std::any_of(shown_.begin(), shown_.end(), [&](const Shown& s) {
    return s.result && x >= s.result->left && x < s.result->right && y >= s.result->top && y < s.result->bottom;
  });
}

bool ShownTexts::still_shown(const Canvas::Pixels& pixels, const Shown& s) const {
  return std::all_of(s.ink.begin(), s.ink.end(),
                     [&](std::uint32_t at) { return pixels[at] == s.colour || covered(at); });
}

std::string ShownTexts::words_of(const Shown& s) const {
  if (!s.result || computed_values_ == ComputedValues::shown) return readable(s.text, s.font);
  std::string words = readable(std::string_view(s.text).substr(0, std::min(s.label_bytes, s.text.size())), s.font);
  return words + (words.empty() || words.back() == ' ' ? "" : " ") + "verdeckt";
}

void ShownTexts::read_as(const Canvas& canvas, TextBox box, std::string_view words) {
  Spoken spoken{box, std::string(words), {}};
  const Canvas::Pixels& pixels = canvas.pixels();
  for (const Shown& s : shown_) {
    const int x = (s.box.left + s.box.right) / 2, y = (s.box.top + s.box.bottom) / 2;
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) continue;
    // Only the texts still on screen: one covered since the last picture is not the formula's.
    if (std::all_of(s.ink.begin(), s.ink.end(), [&](std::uint32_t at) { return pixels[at] == s.colour; }))
      spoken.texts.push_back(s.serial);
  }
  if (spoken.texts.empty()) return;
  // Said again where it stood (values drawn anew), it takes its own place.
  auto at = std::find_if(spoken_.begin(), spoken_.end(),
                         [&](const Spoken& s) { return s.box.left == box.left && s.box.top == box.top; });
  if (at == spoken_.end()) {
    spoken_.push_back(std::move(spoken));
  } else {
    *at = std::move(spoken);
  }
  changed_ = true;
}

void ShownTexts::clear() {
  shown_.clear();
  spoken_.clear();
  pending_ = false;
  changed_ = true;
}

bool ShownTexts::update(const Canvas::Pixels& pixels, const Palette& palette) {
  for (std::size_t v = 0; v < looks_.size(); ++v)
    looks_[v] = static_cast<std::uint8_t>(std::find(palette.begin(), palette.end(), palette[v]) - palette.begin());
  const std::size_t before = shown_.size() + spoken_.size();
  std::erase_if(shown_, [&](const Shown& s) { return !still_shown(pixels, s); });
  // A spoken form lasts as long as every text it stands for.
  std::erase_if(spoken_, [&](const Spoken& spoken) {
    return std::any_of(spoken.texts.begin(), spoken.texts.end(), [&](std::uint32_t serial) {
      return std::none_of(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.serial == serial; });
    });
  });
  if (shown_.size() + spoken_.size() != before) changed_ = true;
  if (!changed_) return false;
  changed_ = false;
  std::vector<Line> lines = read_lines(pixels);
  if (lines == lines_) return false;
  lines_ = std::move(lines);
  return true;
}

void ShownTexts::find_open_backdrop(const Canvas::Pixels& pixels) {
  looked_.resize(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) looked_[i] = look(pixels[i]);
  open_.assign(pixels.size(), 0);
  // A gap one pixel wide between two lines (a frame's double line, a divider ending a row short of the next
  // line) is part of the frame, not a way between two panels: a pixel is open where it has its own colour above
  // or below, and to the left or the right.
  for (int y = 0; y < screen_height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * screen_width;
    for (int x = 0; x < screen_width; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x);
      const std::uint8_t c = looked_[at];
      const bool vertical =
          (y > 0 && looked_[at - screen_width] == c) || (y + 1 < screen_height && looked_[at + screen_width] == c);
      const bool horizontal = (x > 0 && looked_[at - 1] == c) || (x + 1 < screen_width && looked_[at + 1] == c);
      open_[at] = vertical && horizontal ? 1 : 0;
    }
  }
}

int ShownTexts::panel_of(const Canvas::Pixels& pixels, TextBox box, std::uint8_t ink) {
  // The backdrop is the colour most of the box shows besides the text's own.
  std::array<int, 16> count{};
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) ++count[look(pixels[static_cast<std::size_t>(y * screen_width + x)])];
  count[look(ink)] = 0;
  const auto backdrop = static_cast<std::uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
  if (count[backdrop] == 0) return -1;
  std::uint32_t seed = 0;
  for (int y = box.top; y < box.bottom && seed == 0; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (open_[static_cast<std::size_t>(y * screen_width + x)] != 0 &&
          looked_[static_cast<std::size_t>(y * screen_width + x)] == backdrop) {
        seed = static_cast<std::uint32_t>(y * screen_width + x) + 1;
        break;
      }
  if (seed == 0) return -1;
  --seed;
  if (panel_at_[seed] != no_panel) return panel_at_[seed];
  if (panels_.size() + 1 >= no_panel) return -1;
  // A scanline fill over the backdrop's colour, diagonal steps included: a frame's straight lines bound it, while
  // curves, circles and dotted grid lines do not cut a panel apart.
  const auto panel = static_cast<std::uint16_t>(panels_.size());
  TextBox bounds{screen_width, screen_height, 0, 0};
  fill_stack_.clear();
  fill_stack_.push_back(seed);
  auto free = [&](int x, int y) {
    const auto at = static_cast<std::size_t>(y * screen_width + x);
    return panel_at_[at] == no_panel && open_[at] != 0 && looked_[at] == backdrop;
  };
  while (!fill_stack_.empty()) {
    const std::uint32_t at = fill_stack_.back();
    fill_stack_.pop_back();
    const int y = static_cast<int>(at) / screen_width;
    int left = static_cast<int>(at) % screen_width;
    if (!free(left, y)) continue;
    int right = left;
    while (left > 0 && free(left - 1, y)) --left;
    while (right < screen_width - 1 && free(right + 1, y)) ++right;
    for (int x = left; x <= right; ++x) panel_at_[static_cast<std::size_t>(y * screen_width + x)] = panel;
    bounds = united(bounds, TextBox{left, y, right + 1, y + 1});
    for (const int next : {y - 1, y + 1}) {
      if (next < 0 || next >= screen_height) continue;
      bool run = false;
      for (int x = std::max(left - 1, 0); x <= std::min(right + 1, screen_width - 1); ++x) {
        const bool open = free(x, next);
        if (open && !run) fill_stack_.push_back(static_cast<std::uint32_t>(next * screen_width + x));
        run = open;
      }
    }
  }
  panels_.push_back(bounds);
  return panel;
}

std::vector<ShownTexts::Line> ShownTexts::read_lines(const Canvas::Pixels& pixels) {
  panel_at_.assign(pixels.size(), no_panel);
  panels_.clear();
  find_open_backdrop(pixels);
  std::vector<std::uint32_t> spoken_for;
  for (const Spoken& spoken : spoken_)
    if (!says_result(spoken)) spoken_for.insert(spoken_for.end(), spoken.texts.begin(), spoken.texts.end());
  auto is_spoken_for = [&](const Shown& s) {
    return std::find(spoken_for.begin(), spoken_for.end(), s.serial) != spoken_for.end();
  };
  // A graph's scale numbers are the small font's bare numbers, or text cells of bare numbers in a column.
  auto is_scale_number = [&](const Shown& s) {
    if (!is_number_text(s.text)) return false;
    if (s.font == 32) return s.box.top < key_band_top;
    if (s.font != 0) return false;
    if (numbers_in(s.text) >= 3) return true;
    const auto column = std::count_if(shown_.begin(), shown_.end(), [&](const Shown& other) {
      return other.font == 0 && other.box.right == s.box.right && is_number_text(other.text);
    });
    return column >= 3;
  };

  // contents[0] is the screen's, contents[k + 1] panel k's.
  std::vector<std::vector<Item>> contents(1);
  auto put = [&](int panel, Item item) {
    if (static_cast<std::size_t>(panel + 1) >= contents.size()) contents.resize(static_cast<std::size_t>(panel + 2));
    contents[static_cast<std::size_t>(panel + 1)].push_back(std::move(item));
  };
  for (const Shown& s : shown_) {
    if (is_spoken_for(s) || is_scale_number(s)) continue;
    put(panel_of(pixels, s.box, s.colour), Item{s.box, words_of(s)});
  }
  for (const Spoken& spoken : spoken_) {
    if (says_result(spoken)) continue;
    // Read where its texts stand, in the panel of its first one.
    const Shown* first = nullptr;
    TextBox box{};
    for (const Shown& s : shown_) {
      if (std::find(spoken.texts.begin(), spoken.texts.end(), s.serial) == spoken.texts.end()) continue;
      box = first == nullptr ? s.box : united(box, s.box);
      if (first == nullptr || std::pair(s.box.top, s.box.left) < std::pair(first->box.top, first->box.left)) first = &s;
    }
    if (first != nullptr) put(panel_of(pixels, first->box, first->colour), Item{box, spoken.words});
  }
  // A panel lies in the smallest other panel whose bounds hold it.
  for (std::size_t k = 0; k < panels_.size(); ++k) {
    int parent = -1;
    for (std::size_t j = 0; j < panels_.size(); ++j) {
      if (j == k || !contains(panels_[j], panels_[k])) continue;
      const int a = area(panels_[j]);
      if (a < area(panels_[k]) || (a == area(panels_[k]) && j > k)) continue;
      if (parent < 0 || a < area(panels_[static_cast<std::size_t>(parent)])) parent = static_cast<int>(j);
    }
    put(parent, Item{panels_[k], {}, static_cast<int>(k)});
  }
  contents.resize(panels_.size() + 1);
  std::vector<Line> lines;
  read_panel(contents, -1, lines);
  return lines;
}

void ShownTexts::read_panel(const std::vector<std::vector<Item>>& contents, int panel, std::vector<Line>& lines) const {
  std::vector<const Item*> order;
  for (const Item& item : contents[static_cast<std::size_t>(panel + 1)]) order.push_back(&item);
  // No two texts share an origin, so these orders are total.
  std::sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
    return std::pair(a->box.top, a->box.left) < std::pair(b->box.top, b->box.left);
  });
  for (std::size_t first = 0; first < order.size();) {
    std::size_t end = first + 1;
    while (end < order.size() && order[end]->box.top - order[first]->box.top <= line_tolerance) ++end;
    // A line holds a few items: left to right by insertion.
    for (std::size_t k = first + 1; k < end; ++k)
      for (std::size_t j = k; j > first && std::pair(order[j]->box.left, order[j]->box.top) <
                                               std::pair(order[j - 1]->box.left, order[j - 1]->box.top);
           --j)
        std::swap(order[j], order[j - 1]);
    std::string text;
    const Item* previous = nullptr;
    int top = 0;
    auto flush = [&] {
      Line line{tidy(text), top < title_band};
      if (!line.text.empty()) lines.push_back(std::move(line));
      text.clear();
      previous = nullptr;
    };
    for (std::size_t k = first; k < end; ++k) {
      const Item& item = *order[k];
      if (item.panel >= 0) {
        flush();
        read_panel(contents, item.panel, lines);
        continue;
      }
      // Texts that touch run on (typed characters after their prompt); others are separate words.
      if (previous != nullptr && item.box.left > previous->box.right) text.push_back(' ');
      if (previous == nullptr) top = item.box.top;
      text += item.text;
      previous = &item;
    }
    flush();
    first = end;
  }
}

}  // namespace volt
