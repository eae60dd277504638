/*
 * Keeps the picture, the keyboard, the key traps, the key script, the tones and the clock working
 * together on top of a host. Drawing methods change canvas_ or the text cells and mark the picture
 * through dirty_; present_now shows it and clears the mark. Presses from the host and the script
 * both enter by key_down, which marks an armed key's trap or fills the keyboard buffer. Delays and
 * key waits end up in wait(), which polls, serves traps, shows the picture and sleeps. Trapped
 * operations run inside these event checks, so they can call back into the same object in the
 * middle of another method.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/format/format.h"
#include "platform/keys/typed_line.h"
#include "platform/screen/cover.h"
#include "platform/text/cp437.h"

namespace volt {

namespace {

// After this many event checks the clock is read to see whether the host's input is due.
constexpr int checks_per_clock_read = 64;
constexpr int cell_width = TextCells::cell_width;
constexpr int cell_height = TextCells::cell_height;

const Font& cell_font() { return builtin_font(BuiltinFont::cell8x16); }

// Beyond this many remembered fields, those no longer on screen are let go.
constexpr std::size_t max_computed_fields = 64;

}  // namespace

// Entry 6 has half the green of the other dark colours, which makes it brown and not dark yellow.
const Palette vga_palette = {{
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
}};

// Each channel is 170 for its strong bit plus 85 for its weak one. 20, binary 010100, has strong
// red and weak green and gives {170, 85, 0}.
Rgb palette_value_colour(int value) {
  // Only the low six bits count, so 64 gives the same black as 0.
  value &= 63;
  // rgbRGB: bits 2..0 are the strong red, green, blue (170), bits 5..3 the weak ones (85).
  auto channel = [value](int strong_bit, int weak_bit) {
    return static_cast<std::uint8_t>(85 * (2 * ((value >> strong_bit) & 1) + ((value >> weak_bit) & 1)));
  };
  return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

// The callback for served traps is built once and handed to each run of the traps. It captures
// this, so it holds only while the object stays at its address.
Platform::Platform(Host& host)
    : host_(host), trap_taken_([this](TrapKey key) { host_.key_taken(trap_press(key)); }) {
  update_palette();
}

// Rounds to the nearest microsecond, 1.5 seconds giving 1500000; no value stays no value.
std::optional<std::int64_t> Platform::to_us(std::optional<double> seconds) {
  if (!seconds) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(*seconds * 1e6));
}

void Platform::trace_exit(RunEnd by) {
  if (!trace_) return;
  // The covers are painted on a copy and not on canvas_, so the trace is told their boxes here,
  // ahead of the exit record.
  if (computed_values_ == ComputedValues::covered)
    for (const ComputedField& field : computed_fields_)
      if (on_screen(field)) trace_->cover(ticks(), field.box);
  trace_->exit(ticks(), by);
}

// --- the screen -------------------------------------------------------------------------------------------

Palette Platform::palette() const { return shown_palette_; }

void Platform::update_palette() {
  shown_palette_ = vga_palette;
  // Only colour 0 follows the background. The pixels stay as they are, but the picture has to be
  // shown again in the new palette.
  shown_palette_[0] = palette_value_colour(canvas_.background());
  dirty_ = true;
}

// The box is half open and must lie within the screen, as the offsets are used unchecked;
// remember_result clamps it first.
std::uint32_t Platform::ink_in(TextBox box, std::uint8_t colour) const {
  // FNV-1a over the offsets of the pixels of the colour; any change of the text's glyphs changes it.
  std::uint32_t digest = 2166136261U;
  bool any = false;
  const Canvas::Pixels& pixels = canvas_.pixels();
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const auto offset = static_cast<std::uint32_t>(y * screen_width + x);
      if (pixels[offset] != colour) continue;
      any = true;
      digest = (digest ^ offset) * 16777619U;
    }
  // The low bit is set so that a digest is never 0, which is kept for a box without a single pixel
  // of the colour.
  return any ? digest | 1U : 0;
}

// Takes the digest again and compares it with the one from when the value was drawn. A value whose
// pixels have all been painted over gives 0, which no remembered field has, and so counts as gone.
bool Platform::on_screen(const ComputedField& field) const { return ink_in(field.box, field.colour) == field.ink; }

void Platform::set_computed_values(ComputedValues values) {
  if (values == computed_values_) return;
  computed_values_ = values;
  dirty_ = true;
}

Frame Platform::frame() const {
  if (computed_values_ == ComputedValues::shown) return Frame{canvas_.pixels(), shown_palette_};
  cover_results();
  return Frame{covered_.pixels(), shown_palette_};
}

// Kept out of line: the showing that calls it can wait, and what it inlines would be made ready to wait too.
[[gnu::noinline]] void Platform::cover_results() const {
  // The covers go on a copy: on canvas_ they could change the very pixels on_screen compares, and
  // the next frame would take the fields for gone.
  covered_ = canvas_;
  const Font* mark = fonts_.find(static_cast<int>(TextFont::label));
  for (const ComputedField& field : computed_fields_)
    if (on_screen(field)) cover_field(covered_, field.box, shown_palette_, mark);
}

void Platform::present() {
  if (dirty_) present_now();
}

void Platform::present_if_due(std::int64_t now) {
  // When it is too soon for another picture, dirty_ stays set and a later check shows it.
  if (dirty_ && pacing_.due(now)) present_now();
}

void Platform::present_now() {
  // Read before frame() is called, so the time given to pacing_ includes the work of covering the
  // values.
  const std::int64_t start = host_.now_us();
  host_.present(frame());
  const std::int64_t end = host_.now_us();
  dirty_ = false;
  pacing_.shown(start, end);
}

// --- graphics -----------------------------------------------------------------------------------------------

void Platform::set_graphics_mode() {
  canvas_.clear();
  canvas_.set_background(0);
  canvas_.set_foreground(15);
  cells_.locate(1, 1);
  // Has to follow set_background, since colour 0 is computed from the background.
  update_palette();
  drawn();
}

void Platform::clear_screen() {
  canvas_.clear();
  drawn();
}

// Changes no pixel and no palette entry, so an event check is enough here.
void Platform::set_colour(int foreground) {
  canvas_.set_foreground(foreground);
  check_events();
}

void Platform::set_colour(int foreground, int background) {
  canvas_.set_foreground(foreground);
  canvas_.set_background(background);
  update_palette();
  drawn();
}

void Platform::draw_line(Position from, Position to) { draw_line(from, to, canvas_.foreground()); }

void Platform::draw_line(Position from, Position to, int colour) { draw_line(from, to, colour, solid_line); }

void Platform::draw_line(Position from, Position to, int colour, std::uint16_t style) {
  canvas_.draw_line(from.x, from.y, to.x, to.y, colour, style);
  drawn();
}

void Platform::draw_box(Position corner, Position opposite) { draw_box(corner, opposite, canvas_.foreground()); }

void Platform::draw_box(Position corner, Position opposite, int colour) {
  canvas_.draw_box(corner.x, corner.y, opposite.x, opposite.y, colour);
  drawn();
}

void Platform::fill_box(Position corner, Position opposite, int colour) {
  canvas_.fill_box(corner.x, corner.y, opposite.x, opposite.y, colour);
  drawn();
}

void Platform::draw_circle(Position centre, double r, int colour) {
  canvas_.draw_circle(centre.x, centre.y, r, colour);
  drawn();
}

void Platform::draw_arc(Position centre, double r, int colour, double start, double end) {
  canvas_.draw_arc(centre.x, centre.y, r, colour, start, end);
  drawn();
}

void Platform::flood_fill(Position seed, int fill, int border) {
  canvas_.flood_fill(seed.x, seed.y, fill, border);
  drawn();
}

void Platform::draw_macro(std::string_view text, std::initializer_list<double> values) {
  // Set before the macro runs, so that the picture counts as changed even if run_macro throws half
  // way or an event check comes while it is drawing.
  dirty_ = true;
  run_macro(canvas_, macro_, text, std::span<const double>(values.begin(), values.size()), this);
  drawn();
}

// --- graphics text ------------------------------------------------------------------------------------------

void Platform::register_font(TextFont name, const Font& font) {
  fonts_.register_font(static_cast<int>(name), font);
  check_events();
}

void Platform::draw_text(Position at, int colour, TextFont font, std::string_view text, Spacing spacing) {
  draw_placed_text(at, std::nullopt, colour, font, spacing, text);
}

void Platform::draw_text_within(Position at, int colour, TextFont font, std::string_view text, int right_x,
                                Spacing spacing) {
  draw_placed_text(at, right_x, colour, font, spacing, text);
}

// The common path of all text in a registered font. With right_x the text is cut to what fits;
// without it the text is drawn whole. The end of the text is left in last_text_end_x_ for
// remember_result.
void Platform::draw_placed_text(Position at, std::optional<int> right_x, int colour, TextFont font, Spacing spacing,
                                std::string_view text) {
  const int number = static_cast<int>(font);
  const int gap = static_cast<int>(spacing);
  const Font* f = fonts_.find(number);
  if (f == nullptr || text.empty()) {
    check_events();
    // Stored after the event check, because a trapped operation run there may draw text of its own
    // and leave its own end. Nothing was drawn, so the end is the start.
    last_text_end_x_ = round_coord(at.x);
    return;
  }
  const int px = round_coord(at.x);
  const int py = round_coord(at.y);
  std::optional<std::size_t> taken;
  int end_x = 0;
  if (right_x) {
    taken = draw_glyphs_within(canvas_, *f, px, py, *right_x, colour, gap, text);
    // End edges are exclusive, so a right_x of 99 gives 100.
    end_x = *right_x + 1;
  } else {
    end_x = draw_glyphs(canvas_, *f, px, py, colour, gap, text);
  }
  // A text of which not one glyph fitted leaves no record.
  if (trace_ && (!taken || *taken > 0)) {
    std::string drawn_text = to_cp437(text);
    // Code page 437 has one byte for each character, so the count of glyphs drawn also cuts the
    // traced text.
    if (taken) drawn_text.resize(*taken);
    trace_->text(ticks(), px, py, number, pixel_colour(colour), gap, drawn_text);
    trace_->drawn(canvas_, TextBox{px, py, end_x, py + f->cell_height});
  }
  drawn();
  // After drawn() for the same reason as above: the value must be this text's end and not that of
  // a text drawn by a trapped operation.
  last_text_end_x_ = end_x;
}

// Label and result are drawn as one text, so the result follows the label with the usual spacing,
// but only the result's part is remembered as a field.
void Platform::draw_placed_result(Position at, std::optional<int> right_x, int colour, TextFont font, Spacing spacing,
                                  ResultText text) {
  std::string whole(text.label);
  whole += text.result;
  draw_placed_text(at, right_x, colour, font, spacing, whole);
  if (!text.result.empty()) remember_result(at, colour, font, spacing, text.label);
}

// Finds the box of the result by stepping over the label's glyphs. A label of two 8-pixel glyphs
// at x 10 with a spacing of 1 puts the left edge at 10 + 9 + 9 = 28.
void Platform::remember_result(Position at, int colour, TextFont font, Spacing spacing, std::string_view label) {
  const Font* f = fonts_.find(static_cast<int>(font));
  if (f == nullptr) return;
  const std::string label_bytes = to_cp437(label);
  int left = round_coord(at.x);
  for (const char c : label_bytes) {
    const auto code = static_cast<std::uint8_t>(c);
    // A code beyond the font's table adds no width, and the test keeps the index inside the table.
    if (code < f->code_count) left += f->glyphs[code].width + static_cast<int>(spacing);
  }
  const int top = round_coord(at.y);
  // The field keeps to the screen and ends at the last glyph drawn (a text cut at right_x ends earlier).
  const TextBox box{std::clamp(left, 0, screen_width), std::clamp(top, 0, screen_height),
                    std::clamp(last_text_end_x_, 0, screen_width), std::clamp(top + f->cell_height, 0, screen_height)};
  // Nothing is left after clamping when the value lies off the screen or the text was cut before
  // it.
  if (box.left >= box.right || box.top >= box.bottom) return;
  const ComputedField field{box, pixel_colour(colour), ink_in(box, pixel_colour(colour))};
  if (field.ink == 0) return;
  // A value drawn anew where it stood takes its place; fields the screen no longer shows are let go now and then,
  // so pages that redraw their values at every key keep only the few on screen.
  auto same = std::find_if(computed_fields_.begin(), computed_fields_.end(), [&](const ComputedField& other) {
    // Only the corner is compared, as the right edge can move with the value: 9 redrawn as 10 is
    // still the same field.
    return other.box.left == box.left && other.box.top == box.top;
  });
  if (same != computed_fields_.end()) {
    *same = field;
  } else {
    // Not a hard limit: when all the fields are still on screen none is dropped, and the list
    // grows past 64.
    if (computed_fields_.size() >= max_computed_fields)
      std::erase_if(computed_fields_, [&](const ComputedField& old) { return !on_screen(old); });
    computed_fields_.push_back(field);
  }
  if (trace_) trace_->result(box, label_bytes.size());
}

void Platform::draw_result_text(Position at, int colour, TextFont font, ResultText text, Spacing spacing) {
  draw_placed_result(at, std::nullopt, colour, font, spacing, text);
}

void Platform::draw_result_text_within(Position at, int colour, TextFont font, ResultText text, int right_x,
                                       Spacing spacing) {
  draw_placed_result(at, right_x, colour, font, spacing, text);
}

// Places text by cells counted from 1, so row 1, column 1 is pixel 0, 0. It draws straight on the
// canvas and leaves the position that locate sets in cells_ alone.
void Platform::draw_cell_text(int row, int column, int colour, std::string_view text) {
  if (text.empty()) {
    check_events();
    return;
  }
  if (trace_) trace_->cell(ticks(), row, column, pixel_colour(colour), to_cp437(text));
  const int x = cell_width * (column - 1);
  const int y = cell_height * (row - 1);
  const int end_x = draw_glyphs(canvas_, cell_font(), x, y, colour, 0, text);
  if (trace_) trace_->drawn(canvas_, TextBox{x, y, end_x, y + cell_height});
  drawn();
}

void Platform::read_as(Point corner, Point opposite, std::string_view words) {
  if (trace_) {
    // The corners may come in any order and both belong to the box: (10, 5) and (3, 8) give left
    // 3, top 5, right 11, bottom 9.
    const TextBox box{std::min(corner.x, opposite.x), std::min(corner.y, opposite.y),
                      std::max(corner.x, opposite.x) + 1, std::max(corner.y, opposite.y) + 1};
    trace_->read_as(canvas_, box, words);
  }
  check_events();
}

// --- text cells ---------------------------------------------------------------------------------------------

void Platform::locate(int row, int column) {
  cells_.locate(row, column);
  check_events();
}

void Platform::print_text(std::string_view text, AfterPrint after) {
  cells_.print_text(text);
  if (after == AfterPrint::next_row) cells_.next_row();
  drawn();
}

// --- keyboard -------------------------------------------------------------------------------------------------

void Platform::key_down(KeyPress key) {
  // Counts trapped presses and those lost to a full buffer too, since wait_for_key watches this
  // count and not the buffer.
  ++presses_seen_;
  if (const auto trap = trap_for(key); trap && traps_.armed(*trap)) {
    traps_.press(*trap);
    return;
  }
  keyboard_.push(key);
}

// Only leaves a mark; poll_input throws once the host's call has returned, so the exception does
// not start inside the host's code.
void Platform::quit() { quit_requested_ = true; }

void Platform::bind_key(TrapKey key, std::function<void()> operation) {
  traps_.bind(key, std::move(operation));
  check_events();
}

// Makes no event check, unlike bind_key: a check can throw EndProgram, and an exception leaving a
// noexcept function ends the process.
void Platform::forget_key_operation(TrapKey key) noexcept { traps_.bind(key, {}); }

void Platform::key_trap_on(TrapKey key) {
  traps_.on(key);
  check_events();
}

void Platform::key_trap_off(TrapKey key) {
  traps_.off(key);
  check_events();
}

// One round of event work for a program that looks at the keyboard and finds nothing. The pause at
// the end keeps a loop that polls for keys from running the processor flat out.
void Platform::empty_read() {
  const std::int64_t now = host_.now_us();
  poll_input(now);
  deliver_script_press(now, ScriptPresses::any);
  run_pending_traps();
  // A press that has just come in is reported at once, without the pause.
  if (has_waiting_key()) return;
  note_waiting_for_input(now);
  check_run_limits(now);
  present_if_due(now);
  if (empty_read_pause_us_ > 0) host_.sleep_until(now + empty_read_pause_us_);
}

std::string Platform::read_key() {
  if (!has_waiting_key()) empty_read();
  if (!has_waiting_key()) return {};
  const KeyPress key = take_waiting_key();
  if (key.code != 0) return key_char_text(key.code);
  // An extended key gives two bytes, zero and the scan code, so Up (72) is a zero byte and "H".
  // The list of characters is needed because a plain C string would end at the zero.
  return std::string{'\0', static_cast<char>(key.scan)};
}

bool Platform::key_waiting() {
  if (!has_waiting_key()) empty_read();
  return has_waiting_key();
}

// Ends on a press that comes after the call, trapped or not; one already in the buffer does not
// count. An untrapped press stays in the buffer to be read.
void Platform::wait_for_key() {
  const std::uint64_t seen = presses_seen_;
  wait(std::nullopt, [&] { return presses_seen_ != seen && !traps_.servable(); }, ScriptPresses::any);
}

void Platform::wait_until_key_waiting() {
  wait(std::nullopt, [&] { return has_waiting_key(); }, ScriptPresses::any);
}

// Not a mere query: presses at the front whose key has been armed since they were buffered are
// thrown away, as such a key now belongs to its trap.
bool Platform::has_waiting_key() {
  while (!keyboard_.empty()) {
    const auto trap = trap_for(keyboard_.front());
    if (!trap || !traps_.armed(*trap)) return true;
    keyboard_.pop();
  }
  return false;
}

// Needs a waiting key, since pop asserts that the buffer is not empty. The host hears of each key
// read here, as trap_taken_ tells it of the trapped ones.
KeyPress Platform::take_waiting_key() {
  const KeyPress key = keyboard_.pop();
  host_.key_taken(key);
  return key;
}

void Platform::wait_for_closing_key() {
  wait_until_key_waiting();
  take_waiting_key();
  // Presses typed along with the closing key must not reach whatever reads the keyboard next.
  discard_waiting_keys();
}

void Platform::discard_waiting_keys() {
  // The person's presses the host holds were typed before this step too.
  poll_input(host_.now_us());
  keyboard_.clear();
  check_events();
}

std::string Platform::read_line(std::string_view prompt, int last_column) {
  return first_field(cp437_to_program_text(read_typed_line(prompt, last_column)));
}

float Platform::read_number(std::string_view prompt, int last_column) {
  return static_cast<float>(leading_number(read_typed_line(prompt, last_column)));
}

std::string Platform::read_typed_line(std::string_view prompt, int last_column) {
  // Resets the flag on every way out, including an EndProgram thrown from the wait.
  struct Reading {
    bool& flag;
    explicit Reading(bool& f) : flag(f) { flag = true; }
    ~Reading() { flag = false; }
  } reading(reading_line_);
  cells_.print_cp437(to_cp437(prompt));
  drawn();
  // Measured after the prompt is printed, because the room depends on where the prompt left the
  // cursor.
  TypedLine line(static_cast<std::size_t>(cells_.room_to(last_column)));
  for (;;) {
    wait(std::nullopt, [&] { return has_waiting_key(); }, ScriptPresses::any);
    switch (line.take(take_waiting_key())) {
      case TypedLine::Step::ended:
        cells_.next_row();
        drawn();
        return line.text();
      case TypedLine::Step::typed:
        // Echoes just the byte added last, which is already in code page 437.
        cells_.print_cp437(std::string_view(&line.text().back(), 1));
        drawn();
        break;
      case TypedLine::Step::erased:
        cells_.erase_back();
        drawn();
        break;
      case TypedLine::Step::refused:
        refuse_typed_key();
        break;
      case TypedLine::Step::ignored:
        break;
    }
  }
}

// --- time and sound -----------------------------------------------------------------------------------------

std::int64_t Platform::ticks() { return tick_at(host_.now_us()); }

void Platform::delay(double seconds) {
  const std::int64_t n = delay_ticks(seconds);
  // A delay too short for a tick waits no tick; where a person watches, it still shows the picture once.
  if (n == 0 && seconds > 0) {
    hold_picture();
    return;
  }
  wait_ticks(n, ScriptPresses::trapped_only);
}

// Holds the picture for one frame of the host's display; wait() shows a changed picture before it
// sleeps. A host that gives no frame time gets an event check only.
void Platform::hold_picture() {
  const std::int64_t hold_us = host_.display_frame_us();
  if (hold_us <= 0) {
    check_events();
    return;
  }
  wait(host_.now_us() + hold_us, [] { return false; }, ScriptPresses::trapped_only);
}

// Script presses are held back for the whole delay, while presses from the host still arrive and
// armed keys still act.
void Platform::delay_answering(double seconds) { wait_ticks(delay_ticks(seconds), ScriptPresses::none); }

void Platform::wait_ticks(std::int64_t n, ScriptPresses which) {
  if (n <= 0) {
    check_events();
    return;
  }
  // Counts tick boundaries and not full tick lengths: begun somewhere in tick 100, a wait of 2
  // ends as tick 102 starts. The end is fixed beforehand, so operations run meanwhile do not push
  // it back.
  const std::int64_t end_tick = ticks() + n;
  wait(tick_start_us(end_tick), [] { return false; }, which);
}

// Returns when the tone ends. The program runs on while it sounds, and waits here only if the
// queue is full, until the first tone in it is over.
std::int64_t Platform::queue_tone(int hz, double duration_ticks) {
  std::int64_t now = host_.now_us();
  tones_.drop_finished(now);
  if (tones_.full()) {
    wait(tones_.first_end_us(), [] { return false; }, ScriptPresses::trapped_only);
    // The wait has moved the clock on, so the time is read again and the finished tones are
    // dropped to make room.
    now = host_.now_us();
    tones_.drop_finished(now);
  }
  const auto length_us = static_cast<std::int64_t>(std::llround(duration_ticks * microseconds_per_tick));
  const std::int64_t end = tones_.add(now, length_us);
  host_.queue_tone(std::clamp(hz, 37, 32767), length_us);
  return end;
}

void Platform::finish_tones() {
  // The end is taken before the wait, so tones that trapped operations queue meanwhile do not
  // prolong it.
  if (const auto last = tones_.last_end_us()) wait(*last, [] { return false; }, ScriptPresses::trapped_only);
}

void Platform::beep() {
  if (trace_) trace_->beep(ticks());
  queue_tone(beep_hz, beep_length_ticks);
  wait_ticks(beep_wait_ticks, ScriptPresses::trapped_only);
}

void Platform::refuse_typed_key() {
  const std::int64_t now = host_.now_us();
  // While the last refusal still sounds, further refused keys are silent; otherwise a key held
  // down would pile up beeps long after its release.
  if (now < refusal_beep_end_us_) return;
  if (trace_) trace_->beep(ticks());
  refusal_beep_end_us_ = queue_tone(beep_hz, beep_length_ticks);
}

void Platform::play_tone(int hz, double duration_ticks) {
  // Written as a negation so that a NaN becomes 0 as well as a negative length.
  if (!(duration_ticks >= 0)) duration_ticks = 0;
  duration_ticks = std::min(duration_ticks, 65535.0);
  if (trace_) trace_->tone(ticks(), std::clamp(hz, 37, 32767), duration_ticks);
  queue_tone(hz, duration_ticks);
  check_events();
}

// --- event checks and waits ---------------------------------------------------------------------------------

void Platform::service_events() {
  // The clock is read and the picture considered only when the count has run out; pending traps
  // are served on every call.
  if (checks_until_poll_ <= 0) {
    checks_until_poll_ = checks_per_clock_read;
    const std::int64_t now = host_.now_us();
    if (now - last_poll_us_ >= input_poll_interval_us) poll_input(now);
    present_if_due(now);
  }
  run_pending_traps();
}

void Platform::poll_input(std::int64_t now) {
  // Noted for service_events, which skips its own poll if a wait or a keyboard read has polled
  // within the interval.
  last_poll_us_ = now;
  host_.poll_input(*this);
  if (quit_requested_) throw EndProgram{0, RunEnd::quit};
}

void Platform::run_pending_traps() {
  // A press that waited while its own operation ran is served as soon as that operation has ended.
  while (traps_.servable()) traps_.run_pending(trap_taken_);
}

void Platform::deliver_script_press(std::int64_t now, ScriptPresses which) {
  // Script presses take the same way in as the host's, so armed keys and the buffer treat both
  // alike.
  if (const auto key = script_.take(now, which, traps_)) key_down(*key);
}

void Platform::note_waiting_for_input(std::int64_t now) { limits_.note_waiting_for_input(now, script_.script()); }

void Platform::check_run_limits(std::int64_t now) {
  if (!host_told_answered_) {
    if (const auto answered = limits_.script_answered_us(script_.script()); answered && now >= *answered) {
      // Set before the call, so the host is told only once even if the call throws.
      host_told_answered_ = true;
      host_.script_answered();
    }
  }
  limits_.check(now, script_.script());
}

// The earliest of the deadline, the next script press this wait would take and the run limits;
// none if nothing is scheduled.
std::optional<std::int64_t> Platform::next_wake_us(std::int64_t now, std::optional<std::int64_t> deadline,
                                                   ScriptPresses which) const {
  std::optional<std::int64_t> wake = deadline;
  auto consider = [&wake](std::optional<std::int64_t> t) {
    if (t && (!wake || *t < *wake)) wake = t;
  };
  consider(script_.next_press_us(now, which, traps_));
  // Left out once the host has been told: a time already past would wake the wait on every pass
  // without letting it sleep.
  if (!host_told_answered_) consider(limits_.script_answered_us(script_.script()));
  consider(limits_.next_limit_us(script_.script()));
  return wake;
}

// Each pass polls, delivers a script press and serves traps before it asks done(), so even a wait
// whose deadline has passed does this work once. Without a deadline, only done() or an exception
// ends it.
void Platform::wait(std::optional<std::int64_t> deadline_us, const std::function<bool()>& done,
                    ScriptPresses which) {
  for (;;) {
    std::int64_t now = host_.now_us();
    poll_input(now);
    deliver_script_press(now, which);
    run_pending_traps();
    if (done()) return;
    // Trapped operations may have taken a while, so the limits and the deadline are held against a
    // fresh time.
    now = host_.now_us();
    // A wait where only armed keys act is a wait for input too (an animation with its speed keys).
    if (which == ScriptPresses::any || (which == ScriptPresses::trapped_only && traps_.any_armed()))
      note_waiting_for_input(now);
    check_run_limits(now);
    if (deadline_us && now >= *deadline_us) return;
    // Shown without asking pacing_, since the program draws nothing more until the wait wakes.
    if (dirty_) present_now();
    const auto wake = next_wake_us(now, deadline_us, which);
    // The wake time is never put before now, and with nothing scheduled the loop still wakes every
    // idle_wake_us to poll the host.
    host_.sleep_until(wake ? std::max(*wake, now) : now + idle_wake_us);
    pacing_.woke(host_.now_us());
  }
}

}  // namespace volt
