#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/format/format.h"
#include "platform/text/cp437.h"

namespace volt {

namespace {

// After this many event checks the clock is read to see whether the host's input is due.
constexpr int checks_per_clock_read = 64;
constexpr int text_rows = 30;
constexpr int cell_width = 8;
constexpr int cell_height = 16;

const Font& cell_font() { return builtin_font(BuiltinFont::cell8x16); }

}  // namespace

const Palette vga_palette = {{
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
}};

Rgb palette_value_colour(int value) {
  value &= 63;
  // rgbRGB: bits 2..0 are the strong red, green, blue (170), bits 5..3 the weak ones (85).
  auto channel = [value](int strong_bit, int weak_bit) {
    return static_cast<std::uint8_t>(85 * (2 * ((value >> strong_bit) & 1) + ((value >> weak_bit) & 1)));
  };
  return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

Platform::Platform(Host& host) : host_(host) { update_palette(); }

std::optional<std::int64_t> Platform::to_us(std::optional<double> seconds) {
  if (!seconds) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(*seconds * 1e6));
}

void Platform::trace_exit(RunEnd by) {
  if (trace_) trace_->exit(ticks(), by);
}

// --- the screen -------------------------------------------------------------------------------------------

Palette Platform::palette() const { return shown_palette_; }

void Platform::update_palette() {
  shown_palette_ = vga_palette;
  shown_palette_[0] = palette_value_colour(canvas_.background());
  dirty_ = true;
}

void Platform::present() {
  if (dirty_) present_now();
}

void Platform::present_if_due(std::int64_t now) {
  if (dirty_ && now >= next_present_us_) present_now();
}

void Platform::present_now() {
  const std::int64_t start = host_.now_us();
  host_.present(frame());
  const std::int64_t end = host_.now_us();
  dirty_ = false;
  // Drawing that runs long shows its progress at most once a display frame, and a host whose showing is slow
  // (a large page on an old computer) spends at most half the time showing: otherwise every event check would
  // show the screen once a showing takes longer than the interval, and the drawing would hardly go on.
  next_present_us_ = std::max(start + present_interval_us, end + (end - start));
}

// --- graphics -----------------------------------------------------------------------------------------------

void Platform::set_graphics_mode() {
  canvas_.clear();
  canvas_.set_background(0);
  canvas_.set_foreground(15);
  cursor_row_ = 1;
  cursor_column_ = 1;
  update_palette();
  drawn();
}

void Platform::clear_screen() {
  canvas_.clear();
  drawn();
}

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

void Platform::draw_line(double x1, double y1, double x2, double y2) {
  draw_line(x1, y1, x2, y2, canvas_.foreground());
}

void Platform::draw_line(double x1, double y1, double x2, double y2, int colour) {
  draw_line(x1, y1, x2, y2, colour, solid_line);
}

void Platform::draw_line(double x1, double y1, double x2, double y2, int colour, std::uint16_t style) {
  canvas_.draw_line(x1, y1, x2, y2, colour, style);
  drawn();
}

void Platform::draw_box(double x1, double y1, double x2, double y2) {
  draw_box(x1, y1, x2, y2, canvas_.foreground());
}

void Platform::draw_box(double x1, double y1, double x2, double y2, int colour) {
  canvas_.draw_box(x1, y1, x2, y2, colour);
  drawn();
}

void Platform::fill_box(double x1, double y1, double x2, double y2, int colour) {
  canvas_.fill_box(x1, y1, x2, y2, colour);
  drawn();
}

void Platform::draw_circle(double x, double y, double r, int colour) {
  canvas_.draw_circle(x, y, r, colour);
  drawn();
}

void Platform::draw_arc(double x, double y, double r, int colour, double start, double end) {
  canvas_.draw_arc(x, y, r, colour, start, end);
  drawn();
}

void Platform::flood_fill(double x, double y, int fill, int border) {
  canvas_.flood_fill(x, y, fill, border);
  drawn();
}

void Platform::draw_macro(std::string_view text, std::initializer_list<double> values) {
  dirty_ = true;
  run_macro(canvas_, macro_, text, std::span<const double>(values.begin(), values.size()), this);
  drawn();
}

// --- graphics text ------------------------------------------------------------------------------------------

void Platform::register_font(int number, const Font& font) {
  fonts_.register_font(number, font);
  check_events();
}

void Platform::draw_text(double y, double x, int colour, int font, int spacing, std::string_view text) {
  draw_placed_text(y, x, std::nullopt, colour, font, spacing, text);
}

void Platform::draw_text_within(double y, double x, int right_x, int colour, int font, int spacing,
                                std::string_view text) {
  draw_placed_text(y, x, right_x, colour, font, spacing, text);
}

void Platform::draw_placed_text(double y, double x, std::optional<int> right_x, int colour, int font, int spacing,
                                std::string_view text) {
  const Font* f = fonts_.find(font);
  if (f == nullptr || text.empty()) {
    check_events();
    return;
  }
  const int px = round_coord(x);
  const int py = round_coord(y);
  std::optional<std::size_t> taken;
  int end_x = 0;
  if (right_x) {
    taken = draw_glyphs_within(canvas_, *f, px, py, *right_x, colour, spacing, text);
    end_x = *right_x + 1;
  } else {
    end_x = draw_glyphs(canvas_, *f, px, py, colour, spacing, text);
  }
  if (trace_ && (!taken || *taken > 0)) {
    std::string drawn_text = to_cp437(text);
    if (taken) drawn_text.resize(*taken);
    trace_->text(ticks(), px, py, font, pixel_colour(colour), spacing, drawn_text);
    trace_->drawn(canvas_, TextBox{px, py, end_x, py + f->cell_height});
  }
  drawn();
}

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

// --- text cells ---------------------------------------------------------------------------------------------

void Platform::locate(int row, int column) {
  cursor_row_ = std::clamp(row, 1, text_rows);
  cursor_column_ = std::clamp(column, 1, text_columns);
  check_events();
}

void Platform::next_cursor_row() {
  cursor_column_ = 1;
  // The screen does not scroll: output below the last row stays on the last row.
  cursor_row_ = std::min(cursor_row_ + 1, text_rows);
}

void Platform::trace_cells(std::string_view cp437) {
  if (trace_ && !cp437.empty()) trace_->cell(ticks(), cursor_row_, cursor_column_, canvas_.foreground(), cp437);
}

void Platform::trace_cells_drawn(int row, int column) {
  if (!trace_) return;
  // A text that ran into the next row covers whole rows; one that ended the last column left the cursor at the
  // start of the next row without a cell there.
  int last_row = cursor_row_;
  int end_column = cursor_column_;
  if (end_column == 1 && last_row > row) {
    --last_row;
    end_column = text_columns + 1;
  }
  const bool one_row = last_row == row;
  const TextBox box{one_row ? cell_width * (column - 1) : 0, cell_height * (row - 1),
                    one_row ? cell_width * (end_column - 1) : screen_width, cell_height * last_row};
  trace_->drawn(canvas_, box);
}

void Platform::print_cell(std::uint8_t code) {
  const int x = cell_width * (cursor_column_ - 1);
  const int y = cell_height * (cursor_row_ - 1);
  canvas_.fill_box(x, y, x + cell_width - 1, y + cell_height - 1, 0);
  const char one[1] = {static_cast<char>(code)};
  // The byte is already code page 437: draw it as such, whatever UTF-8 would make of it.
  draw_glyphs(canvas_, cell_font(), x, y, canvas_.foreground(), 0, std::string_view(one, 1));
  if (++cursor_column_ > text_columns) next_cursor_row();
}

void Platform::print_cells(std::string_view cp437) {
  trace_cells(cp437);
  const int row = cursor_row_, column = cursor_column_;
  for (const char ch : cp437) print_cell(static_cast<std::uint8_t>(ch));
  if (!cp437.empty()) trace_cells_drawn(row, column);
  dirty_ = true;
}

void Platform::print_text(std::string_view text, AfterPrint after) {
  // Converted byte by byte as the cells are drawn, so that printing takes no memory; only the trace wants the
  // whole converted text.
  if (trace_) trace_cells(to_cp437(text));
  const int row = cursor_row_, column = cursor_column_;
  for_each_cp437_byte(text, [this](std::uint8_t code) { print_cell(code); });
  if (!text.empty()) trace_cells_drawn(row, column);
  dirty_ = true;
  if (after == AfterPrint::next_row) next_cursor_row();
  drawn();
}

// --- keyboard -------------------------------------------------------------------------------------------------

void Platform::key_down(KeyPress key) {
  ++presses_seen_;
  if (const auto trap = trap_for(key); trap && traps_.armed(*trap)) {
    traps_.press(*trap);
    return;
  }
  keyboard_.push(key);
}

void Platform::quit() { quit_requested_ = true; }

void Platform::bind_key(TrapKey key, std::function<void()> operation) {
  traps_.bind(key, std::move(operation));
  check_events();
}

void Platform::forget_key_operation(TrapKey key) noexcept { traps_.bind(key, {}); }

void Platform::key_trap_on(TrapKey key) {
  traps_.on(key);
  check_events();
}

void Platform::key_trap_off(TrapKey key) {
  traps_.off(key);
  check_events();
}

void Platform::empty_read() {
  const std::int64_t now = host_.now_us();
  poll_input(now);
  deliver_script_press(now, ScriptPresses::any);
  run_pending_traps();
  if (!keyboard_.empty()) return;
  note_waiting_for_input(now);
  check_run_limits(now);
  present_if_due(now);
  if (empty_read_pause_us_ > 0) host_.sleep_until(now + empty_read_pause_us_);
}

std::string Platform::read_key() {
  if (keyboard_.empty()) empty_read();
  if (keyboard_.empty()) return {};
  const KeyPress key = keyboard_.pop();
  if (key.code != 0) return key_char_text(key.code);
  return std::string{'\0', static_cast<char>(key.scan)};
}

bool Platform::key_waiting() {
  if (keyboard_.empty()) empty_read();
  return !keyboard_.empty();
}

void Platform::wait_for_key() {
  const std::uint64_t seen = presses_seen_;
  wait(std::nullopt, [&] { return presses_seen_ != seen && !traps_.servable(); }, ScriptPresses::any);
}

void Platform::wait_until_key_waiting() {
  wait(std::nullopt, [&] { return !keyboard_.empty(); }, ScriptPresses::any);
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
  struct Reading {
    bool& flag;
    explicit Reading(bool& f) : flag(f) { flag = true; }
    ~Reading() { flag = false; }
  } reading(reading_line_);
  print_cells(to_cp437(prompt));
  drawn();
  const int room_columns = std::min(last_column, text_columns) - cursor_column_ + 1;
  const std::size_t room = static_cast<std::size_t>(std::max(room_columns, 0));
  std::string typed;  // code page 437 bytes
  for (;;) {
    wait(std::nullopt, [&] { return !keyboard_.empty(); }, ScriptPresses::any);
    const KeyPress key = keyboard_.pop();
    if (key.code == key_code::enter) break;
    if (key.code == key_code::backspace) {
      if (typed.empty()) continue;
      typed.pop_back();
      if (--cursor_column_ < 1) {
        cursor_column_ = text_columns;
        cursor_row_ = std::max(cursor_row_ - 1, 1);
      }
      const int row = cursor_row_, column = cursor_column_;
      print_cells(" ");
      cursor_row_ = row;
      cursor_column_ = column;
      drawn();
      continue;
    }
    // Extended keys and control codes do not belong in a typed line.
    if (key.code < key_code::space) continue;
    if (typed.size() >= room) {
      refuse_typed_key();
      continue;
    }
    typed.push_back(static_cast<char>(key.code));
    print_cells(std::string_view(&typed.back(), 1));
    drawn();
  }
  next_cursor_row();
  drawn();
  return typed;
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

void Platform::hold_picture() {
  const std::int64_t hold_us = host_.display_frame_us();
  if (hold_us <= 0) {
    check_events();
    return;
  }
  wait(host_.now_us() + hold_us, [] { return false; }, ScriptPresses::trapped_only);
}

void Platform::delay_answering(double seconds) { wait_ticks(delay_ticks(seconds), ScriptPresses::none); }

void Platform::wait_ticks(std::int64_t n, ScriptPresses which) {
  if (n <= 0) {
    check_events();
    return;
  }
  const std::int64_t end_tick = ticks() + n;
  wait(tick_start_us(end_tick), [] { return false; }, which);
}

void Platform::queue_tone(int hz, double duration_ticks) {
  const std::int64_t now = host_.now_us();
  // Forget the tones that have finished; when the queue is full, wait for the oldest to finish.
  auto drop_finished = [&](std::int64_t t) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < tone_count_; ++k)
      if (tone_ends_us_[k] > t) tone_ends_us_[kept++] = tone_ends_us_[k];
    tone_count_ = kept;
  };
  drop_finished(now);
  if (tone_count_ == tone_queue_capacity) {
    wait(tone_ends_us_[0], [] { return false; }, ScriptPresses::trapped_only);
    drop_finished(host_.now_us());
  }
  const std::int64_t start = tone_count_ > 0 ? tone_ends_us_[tone_count_ - 1] : host_.now_us();
  const auto length_us = static_cast<std::int64_t>(std::llround(duration_ticks * microseconds_per_tick));
  tone_ends_us_[tone_count_++] = start + length_us;
  host_.queue_tone(std::clamp(hz, 37, 32767), length_us);
}

void Platform::finish_tones() {
  // The last queued tone ends last: the queue plays one tone after another.
  if (tone_count_ > 0) wait(tone_ends_us_[tone_count_ - 1], [] { return false; }, ScriptPresses::trapped_only);
}

void Platform::beep() {
  if (trace_) trace_->beep(ticks());
  queue_tone(beep_hz, beep_length_ticks);
  wait_ticks(beep_wait_ticks, ScriptPresses::trapped_only);
}

void Platform::refuse_typed_key() {
  const std::int64_t now = host_.now_us();
  if (now < refusal_beep_end_us_) return;
  if (trace_) trace_->beep(ticks());
  queue_tone(beep_hz, beep_length_ticks);
  refusal_beep_end_us_ = tone_ends_us_[tone_count_ - 1];
}

void Platform::play_tone(int hz, double duration_ticks) {
  if (!(duration_ticks >= 0)) duration_ticks = 0;
  duration_ticks = std::min(duration_ticks, 65535.0);
  if (trace_) trace_->tone(ticks(), std::clamp(hz, 37, 32767), duration_ticks);
  queue_tone(hz, duration_ticks);
  check_events();
}

// --- event checks and waits ---------------------------------------------------------------------------------

void Platform::service_events() {
  if (checks_until_poll_ <= 0) {
    checks_until_poll_ = checks_per_clock_read;
    const std::int64_t now = host_.now_us();
    if (now - last_poll_us_ >= input_poll_interval_us) poll_input(now);
    present_if_due(now);
  }
  run_pending_traps();
}

void Platform::poll_input(std::int64_t now) {
  last_poll_us_ = now;
  host_.poll_input(*this);
  if (quit_requested_) throw EndProgram{0, RunEnd::quit};
}

void Platform::run_pending_traps() {
  // A press that waited while its own operation ran is served as soon as that operation has ended.
  while (traps_.servable()) traps_.run_pending();
}

bool Platform::script_can_deliver(ScriptPresses which) const {
  const auto key = script_.next_press();
  if (!key || which == ScriptPresses::none) return false;
  // A second press of a trap not yet served would be the same pending press: it waits for the first to be
  // served, except where the program waits for a key, since that may be inside the first one's own operation.
  if (const auto trap = trap_for(*key); trap && traps_.armed(*trap))
    return which == ScriptPresses::any || !traps_.pending(*trap);
  return which == ScriptPresses::any;
}

void Platform::deliver_script_press(std::int64_t now, ScriptPresses which) {
  if (now - last_script_press_us_ < script_press_gap_us || !script_can_deliver(which)) return;
  if (const auto key = script_.take_due(now)) {
    last_script_press_us_ = now;
    key_down(*key);
  }
}

void Platform::note_waiting_for_input(std::int64_t now) {
  if (!waiting_after_script_us_ && script_.done()) waiting_after_script_us_ = now;
}

std::optional<std::int64_t> Platform::script_answered_us() const {
  if (!waiting_after_script_us_) return std::nullopt;
  // Pauses at the end of the script belong to it: it is used up only when they have passed.
  return std::max(*waiting_after_script_us_, script_.finished_at_us());
}

std::optional<std::int64_t> Platform::settle_deadline_us() const {
  const auto answered = script_answered_us();
  if (!settle_us_ || !answered) return std::nullopt;
  return *answered + *settle_us_;
}

void Platform::check_run_limits(std::int64_t now) {
  if (!host_told_answered_) {
    if (const auto answered = script_answered_us(); answered && now >= *answered) {
      host_told_answered_ = true;
      host_.script_answered();
    }
  }
  if (const auto settle = settle_deadline_us(); settle && now >= *settle) throw EndProgram{0, RunEnd::settle};
  if (time_limit_us_ && now >= *time_limit_us_) throw EndProgram{3, RunEnd::time_limit};
}

std::optional<std::int64_t> Platform::next_wake_us(std::int64_t now, std::optional<std::int64_t> deadline,
                                                   ScriptPresses which) const {
  std::optional<std::int64_t> wake = deadline;
  auto consider = [&wake](std::optional<std::int64_t> t) {
    if (t && (!wake || *t < *wake)) wake = t;
  };
  if (script_can_deliver(which)) {
    if (const auto due = script_.next_due_us())
      consider(std::max({*due, last_script_press_us_ + script_press_gap_us, now}));
  }
  if (!host_told_answered_) consider(script_answered_us());
  consider(settle_deadline_us());
  consider(time_limit_us_);
  return wake;
}

void Platform::wait(std::optional<std::int64_t> deadline_us, const std::function<bool()>& done,
                    ScriptPresses which) {
  for (;;) {
    std::int64_t now = host_.now_us();
    poll_input(now);
    deliver_script_press(now, which);
    run_pending_traps();
    if (done()) return;
    now = host_.now_us();
    // A wait where only armed keys act is a wait for input too (an animation with its speed keys).
    if (which == ScriptPresses::any || (which == ScriptPresses::trapped_only && traps_.any_armed()))
      note_waiting_for_input(now);
    check_run_limits(now);
    if (deadline_us && now >= *deadline_us) return;
    if (dirty_) present_now();
    const auto wake = next_wake_us(now, deadline_us, which);
    host_.sleep_until(wake ? std::max(*wake, now) : now + idle_wake_us);
    // What the program draws after a wait is shown at the next wait, unless the drawing runs long: a pass
    // shorter than the interval is one picture, never a half-drawn one first.
    next_present_us_ = std::max(next_present_us_, host_.now_us() + present_interval_us);
  }
}

}  // namespace volt
