#pragma once
// Everything a page of the program draws, reads and plays goes through one Platform. It keeps the screen, the
// keyboard with its key traps, the timer and the tone queue, and runs an event check after every drawing,
// computing and output step and continuously inside every wait: pending key traps run there, on this thread.
// Its services are parts of their own, each with its contract: the text cells (text/text_cells.h), the line
// being typed (keys/typed_line.h), the tone queue (sound/tone_queue.h), the key script's delivery
// (keys/script_delivery.h), the run's limits (run_limits.h) and the pacing of the screen's showings while the
// program draws (screen/present_pacing.h). The Platform joins them in its event checks and waits.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keys/key_script.h"
#include "platform/keys/keyboard.h"
#include "platform/keys/script_delivery.h"
#include "platform/run_limits.h"
#include "platform/screen/canvas.h"
#include "platform/screen/cover.h"
#include "platform/screen/macro.h"
#include "platform/screen/present_pacing.h"
#include "platform/sound/tone_queue.h"
#include "platform/text/graphics_text.h"
#include "platform/text/text_cells.h"
#include "platform/timing.h"
#include "platform/trace.h"

namespace volt {

// The line style of the grids and axes: every other pixel set.
inline constexpr std::uint16_t dotted_line = 0xAAAA;

// A text that ends in a computed result: its label ("Z =") and the result ("1.61kΩ"), drawn as one text.
struct ResultText {
  std::string_view label;
  std::string_view result;
};

// print_text: whether the cursor moves to column 1 of the next row afterwards.
enum class AfterPrint { next_row, stay };

// The 16 VGA colours; entry 0 is replaced by the page background when the screen is shown.
extern const Palette vga_palette;
// The colour a 6-bit rgbRGB palette value shows.
Rgb palette_value_colour(int value);

class Platform final : private InputSink, private StepObserver {
 public:
  // Script presses go out at least this far apart, so a page reading the keyboard right after a trapped key
  // finds it empty and each press gets its own pass.
  static constexpr std::int64_t script_press_gap_us = ScriptDelivery::press_gap_us;
  static constexpr std::size_t tone_queue_capacity = ToneQueue::capacity;
  static constexpr int text_columns = TextCells::columns;

  explicit Platform(Host& host);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // --- run control, set up by the program's main ---
  void set_key_script(KeyScript script) { script_.set_script(std::move(script)); }
  // The run ends (EndProgram 0) once the script is used up, the program has answered its last press (it waits
  // for input again) and it has waited this long since.
  void set_settle_seconds(std::optional<double> seconds) { limits_.set_settle_us(to_us(seconds)); }
  // The run ends (EndProgram 3) when program time reaches this.
  void set_time_limit_seconds(std::optional<double> seconds) { limits_.set_time_limit_us(to_us(seconds)); }
  // A read of the empty keyboard lets this much program time pass (the headless host's clock stands still
  // otherwise, and a loop polling the keyboard must not hang a run).
  void set_empty_read_pause_us(std::int64_t us) { empty_read_pause_us_ = us; }
  void set_trace(TraceSink* trace) {
    trace_ = trace;
    cells_.set_trace(trace);
  }
  // Records the end in the trace; called once by the run loop.
  void trace_exit(RunEnd by);

  // --- the screen ---
  const Canvas& canvas() const { return canvas_; }
  // The colours as shown now: the VGA palette with entry 0 the page background.
  Palette palette() const;
  // The picture as shown: the canvas, its computed results covered while covering is on.
  Frame frame() const;
  // Covering is an overlay on the picture handed on, so switching it off shows the canvas as it stands, at the
  // next showing (nothing is run again).
  void set_computed_values(ComputedValues values);
  ComputedValues computed_values() const { return computed_values_; }
  // Shows the screen now if it changed since it was last shown.
  void present();

  // --- graphics ---
  void set_graphics_mode();
  void clear_screen();
  void set_colour(int foreground);
  void set_colour(int foreground, int background);
  // Lines and boxes run between two corners; circles and arcs are drawn about their centre.
  void draw_line(Position from, Position to);
  void draw_line(Position from, Position to, int colour);
  void draw_line(Position from, Position to, int colour, std::uint16_t style);
  void draw_box(Position corner, Position opposite);
  void draw_box(Position corner, Position opposite, int colour);
  void fill_box(Position corner, Position opposite, int colour);
  void draw_circle(Position centre, double r, int colour);
  void draw_arc(Position centre, double r, int colour, double start, double end);
  // Inline: pages trace their curves point by point, so these are the program's most frequent calls.
  void set_pixel(Position at, int colour) {
    canvas_.set_pixel(at.x, at.y, colour);
    drawn();
  }
  void erase_pixel(Position at) {
    canvas_.erase_pixel(at.x, at.y);
    drawn();
  }
  void flood_fill(Position seed, int fill, int border);
  // "=" arguments take the values in order: draw_macro("TA=R=", {angle, length}).
  void draw_macro(std::string_view text, std::initializer_list<double> values = {});
  const MacroState& macro_state() const { return macro_; }

  // --- graphics text ---
  void register_font(TextFont name, const Font& font);
  // at is the top-left corner of the first glyph.
  void draw_text(Position at, int colour, TextFont font, std::string_view text,
                 Spacing spacing = Spacing::one_column);
  // A text that must keep within its field, such as a value that may come in its "%" overflow form: the glyphs
  // that would pass right_x are left out, so the text never runs over a frame line or out of the box that
  // clears it. The trace has the part drawn.
  void draw_text_within(Position at, int colour, TextFont font, std::string_view text, int right_x,
                        Spacing spacing = Spacing::one_column);
  // A text that ends in a computed result, drawn as draw_text(label + result) draws it; the glyph cells of the
  // result are its field, which covering hides.
  void draw_result_text(Position at, int colour, TextFont font, ResultText text, Spacing spacing = Spacing::one_column);
  void draw_result_text_within(Position at, int colour, TextFont font, ResultText text, int right_x,
                               Spacing spacing = Spacing::one_column);
  void draw_cell_text(int row, int column, int colour, std::string_view text);
  // The texts on screen inside the box from one corner to the opposite one read as these words (German, in UTF-8): the spoken
  // form of a formula drawn with a fraction bar or a root sign, given after its texts are drawn. It lasts as long
  // as all of those texts do; a formula whose values change is read as anew when they are drawn again.
  void read_as(Point corner, Point opposite, std::string_view words);

  // --- text cells (8 x 16, rows 1-30, columns 1-80) ---
  void locate(int row, int column);
  int cursor_row() const { return cells_.row(); }
  int cursor_column() const { return cells_.column(); }
  void print_text(std::string_view text, AfterPrint after = AfterPrint::next_row);

  // --- keyboard ---
  // "" when no key is waiting; one character (UTF-8, Enter "\r") or "\0" and the scan code of an extended key.
  std::string read_key();
  bool key_waiting();
  // Returns after the next key-down of any key, a trapped one included (its operation has then run).
  void wait_for_key();
  // Returns as soon as a key is waiting, without reading it; trapped keys run meanwhile and do not end it.
  void wait_until_key_waiting();
  // Drops the presses waiting to be read; script presses not yet typed stay in the script.
  void discard_waiting_keys();
  // Waits until a key is waiting and takes it, dropping any others typed by then: the key that closes a page.
  void wait_for_closing_key();
  void bind_key(TrapKey key, std::function<void()> operation);
  // Drops the key's operation without an event check, so that a page being left by an exception can let go of
  // its keys without running another operation or ending the run from a destructor.
  void forget_key_operation(TrapKey key) noexcept;
  void key_trap_on(TrapKey key);
  void key_trap_off(TrapKey key);
  // Line input at the text cursor: prompt, echo, Backspace, Enter. read_line gives the first field of the text,
  // read_number the number it begins with (0 if none). The answer has the cells from the end of the prompt up to
  // last_column of that row: a key beyond them is refused with a beep, so an answer never runs over what lies
  // beside its field nor wraps into the next row.
  std::string read_line(std::string_view prompt, int last_column = text_columns);
  float read_number(std::string_view prompt, int last_column = text_columns);
  // While a line is read, a key such as "." is the program's, whatever a host would do with it otherwise.
  bool reading_line() const { return reading_line_; }

  // --- time and sound ---
  // Waits round(seconds x 18.2) changes of the tick counter; key traps run meanwhile, keys do not end it. A
  // positive delay that rounds to no tick keeps the picture on view for the host's display frame instead.
  void delay(double seconds);
  // A delay while the program still answers a key it has just read (a blinking prompt finishing its cycle): no
  // script press goes out, as a person watching would type the next key only once the answer shows.
  void delay_answering(double seconds);
  std::int64_t ticks();
  // 800 Hz for 4.5 ticks; returns after 8 ticks.
  void beep();
  // Queues a tone; the program goes on while it plays.
  void play_tone(int hz, double duration_ticks);
  // Waits until every queued tone has played; key traps run meanwhile.
  void finish_tones();

  // --- event checks ---
  // Cheap when nothing is pending; the platform calls it itself after every step.
  void check_events() {
    if (traps_.servable() || --checks_until_poll_ <= 0) service_events();
  }

 private:
  static std::optional<std::int64_t> to_us(std::optional<double> seconds);
  void key_down(KeyPress key) override;
  void quit() override;
  void after_step() override { check_events(); }

  void drawn() {
    dirty_ = true;
    check_events();
  }
  void service_events();
  void poll_input(std::int64_t now);
  // While drawing runs long: shows the screen if it changed and its next showing is due.
  void present_if_due(std::int64_t now);
  void present_now();
  void run_pending_traps();
  // Whether a press waits to be read. A press of a key whose trap is armed now was typed before the trap was
  // armed; the key acts as its trap from then on, so that press is dropped here rather than read as a plain key
  // (no replay of the presses taken could bring it back that way).
  bool has_waiting_key();
  // Pops the oldest waiting press (has_waiting_key() was true) and tells the host it is taken.
  KeyPress take_waiting_key();
  void deliver_script_press(std::int64_t now, ScriptPresses which);
  // In a wait for input: once the script is used up, this is the moment the program has answered it.
  void note_waiting_for_input(std::int64_t now);
  // Ends the run at a limit; tells the host once when the script's last press is answered.
  void check_run_limits(std::int64_t now);
  std::optional<std::int64_t> next_wake_us(std::int64_t now, std::optional<std::int64_t> deadline,
                                           ScriptPresses which) const;
  // The heart of every wait: serves input, script presses and traps until done() or the deadline.
  void wait(std::optional<std::int64_t> deadline_us, const std::function<bool()>& done, ScriptPresses which);
  void wait_ticks(std::int64_t n, ScriptPresses which);
  // Shows the picture and keeps it for the host's display frame (at once where nobody watches).
  void hold_picture();
  // A read that finds the keyboard empty counts as a short wait.
  void empty_read();
  // The line as typed, in code page 437 bytes.
  std::string read_typed_line(std::string_view prompt, int last_column);
  // The beep for a key a line has no room for. It does not wait, and a key refused while it still sounds is
  // refused silently, so a held key cannot queue up beeps for minutes.
  void refuse_typed_key();
  void update_palette();
  // A graphics text, cut before the first glyph that would pass right_x when there is one.
  // Sets last_text_end_x_ to the x after the text drawn.
  void draw_placed_text(Position at, std::optional<int> right_x, int colour, TextFont font, Spacing spacing,
                        std::string_view text);
  void draw_placed_result(Position at, std::optional<int> right_x, int colour, TextFont font, Spacing spacing,
                          ResultText text);
  // Keeps the field of a result drawn after its label if any of it shows, and tells the trace.
  void remember_result(Position at, int colour, TextFont font, Spacing spacing, std::string_view label);
  // The canvas with the computed results covered, into covered_.
  void cover_results() const;
  // A computed result's field as drawn, with a digest of where its colour showed in it: it is on screen while its
  // colour shows just there.
  struct ComputedField {
    TextBox box;
    std::uint8_t colour = 0;
    std::uint32_t ink = 0;
  };
  // The digest of where the colour shows in the box; 0 where it shows nowhere.
  std::uint32_t ink_in(TextBox box, std::uint8_t colour) const;
  bool on_screen(const ComputedField& field) const;
  // Returns when the tone will have ended.
  std::int64_t queue_tone(int hz, double duration_ticks);

  Host& host_;
  // Tells the host that a trap's press is served; made once, as traps are served at event checks.
  std::function<void(TrapKey)> trap_taken_;
  Canvas canvas_;
  MacroState macro_;
  FontRegistry fonts_;
  Keyboard keyboard_;
  KeyTraps traps_;
  ScriptDelivery script_;
  RunLimits limits_;
  ToneQueue tones_;
  TextCells cells_{canvas_, host_};
  TraceSink* trace_ = nullptr;
  Palette shown_palette_{};
  ComputedValues computed_values_ = ComputedValues::shown;
  int last_text_end_x_ = 0;
  std::vector<ComputedField> computed_fields_;
  // The covered picture, made at each showing while covering is on.
  mutable Canvas covered_;

  bool dirty_ = true;
  bool quit_requested_ = false;
  bool reading_line_ = false;
  std::uint64_t presses_seen_ = 0;
  std::int64_t refusal_beep_end_us_ = 0;
  int checks_until_poll_ = 0;
  std::int64_t last_poll_us_ = -input_poll_interval_us;
  PresentPacing pacing_;
  bool host_told_answered_ = false;
  std::int64_t empty_read_pause_us_ = 0;
};

}  // namespace volt
