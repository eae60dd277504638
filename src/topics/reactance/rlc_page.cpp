#include "topics/reactance/rlc_page.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/format/format.h"
#include "platform/text/cp437.h"
#include "shell/main_menu.h"
#include "shell/placed_text.h"
#include "shell/pointers.h"
#include "shell/prompts.h"
#include "shell/sine_graph.h"
#include "shell/topic_frame.h"
#include "topics/reactance/rlc_drawings.h"

namespace volt {

namespace {

struct Phasor {
  float amplitude = 0;  // pixels
  float phase = 0;      // degrees
};

struct RlcRow {
  Phasor voltage;
  Phasor current;
};

enum RowIndex : std::size_t { row_r, row_l, row_c, row_count };

// The page's values. The R row's pair is the one the selection keys copy into the working values.
struct RlcPageValues {
  std::array<RlcRow, row_count> rows = {{
      {{60, 0}, {40, 0}},
      {{60, 90}, {40, 0}},
      {{60, 270}, {40, 0}},
  }};
  float amplitude_limit = 60;
  float amplitude_step = 1;
  float rotation_step = 1;
  float frequency_factor = 1;  // 1: 360 degrees of phase per 360 units of the time axis
  float frequency_step_factor = 1;
};

constexpr float highest_phase = 359;
constexpr float full_turn = 360;
constexpr float highest_frequency_factor = 6;
constexpr float lowest_frequency_factor = 0.3f;
constexpr double frequency_factor_step = 0.1;

// --- the key operations ---

// The shell's selection keys read the program's voltage and current, which on this page are the R row's.
void share_row_r(SignalSelection& s, const RlcPageValues& v) {
  s.voltage_amplitude = v.rows[row_r].voltage.amplitude;
  s.voltage_phase = v.rows[row_r].voltage.phase;
  s.current_amplitude = v.rows[row_r].current.amplitude;
  s.current_phase = v.rows[row_r].current.phase;
}

// The three voltages, or the three currents, always keep one amplitude.
void store_working_amplitude(const SignalSelection& s, RlcPageValues& v) {
  for (RlcRow& row : v.rows) {
    Phasor& selected = s.selected_signal == SignalSelection::voltage ? row.voltage : row.current;
    selected.amplitude = s.working_amplitude;
  }
}

void rlc_amplitude_up(SignalSelection& s, RlcPageValues& v) {
  s.working_amplitude = stored_value(static_cast<double>(s.working_amplitude) + v.amplitude_step);
  if (s.working_amplitude > v.amplitude_limit) s.working_amplitude = v.amplitude_limit;
  store_working_amplitude(s, v);
}

void rlc_amplitude_down(SignalSelection& s, RlcPageValues& v) {
  s.working_amplitude = stored_value(static_cast<double>(s.working_amplitude) - v.amplitude_step);
  if (s.working_amplitude < 0) s.working_amplitude = 0;
  store_working_amplitude(s, v);
}

// All six pointers turn together, so the phase difference within a row stays.
void turn_phasors_left(RlcPageValues& v) {
  for (RlcRow& row : v.rows)
    for (Phasor* phasor : {&row.voltage, &row.current}) {
      phasor->phase = stored_value(static_cast<double>(phasor->phase) + v.rotation_step);
      if (phasor->phase > highest_phase) phasor->phase = 0;
    }
}

void turn_phasors_right(RlcPageValues& v) {
  for (RlcRow& row : v.rows)
    for (Phasor* phasor : {&row.voltage, &row.current}) {
      phasor->phase = stored_value(static_cast<double>(phasor->phase) - v.rotation_step);
      if (phasor->phase < 0) phasor->phase += full_turn;
    }
}

void rlc_frequency_up(RlcPageValues& v) {
  v.frequency_factor = stored_value(v.frequency_factor + frequency_factor_step * v.frequency_step_factor);
  if (v.frequency_factor > highest_frequency_factor) v.frequency_factor = highest_frequency_factor;
}

void rlc_frequency_down(RlcPageValues& v) {
  v.frequency_factor = stored_value(v.frequency_factor - frequency_factor_step * v.frequency_step_factor);
  if (v.frequency_factor < lowest_frequency_factor) v.frequency_factor = lowest_frequency_factor;
}

// --- the changing parts ---

// Each row's centre line; its sine box reaches 60 pixels above and below it.
constexpr std::array<int, row_count> row_centre_y = {100, 243, 386};
constexpr int sine_half_height = 60;
constexpr int sine_left_x = 145;
constexpr int sine_right_x = 460;
constexpr double phasor_x = 65;
constexpr double phasor_circle_radius = 61;
constexpr double phase_arc_radius = 20;

// Relative to a row's box top t.
constexpr std::array<PlacedText, 5> scale_labels = {{
    {136, 7, TextFont::label, glyph::small_arrow_up},
    {131, -3, TextFont::label, "60"},
    {131, 17, TextFont::label, "40"},
    {131, 37, TextFont::label, "20"},
    {136, 57, TextFont::label, "0"},
}};

constexpr PlacedText time_axis_label = {440, 100, TextFont::heading, "┼ t"};

// Only at k = 1 does one period span the 180 pixels the marks assume.
constexpr std::array<PlacedText, 5> period_marks = {{
    {147, 102, TextFont::label, "0"},
    {181, 102, TextFont::label, "T/4"},
    {225, 102, TextFont::label, "T/2"},
    {265, 102, TextFont::label, "T∙3/4"},
    {325, 102, TextFont::label, "T"},
}};

void draw_row_grid(Platform& p, int colour, int cy) {
  const int top = cy - sine_half_height;
  const int bottom = cy + sine_half_height;
  p.draw_box({sine_left_x, top}, {sine_right_x, bottom}, colour);
  p.draw_line({sine_left_x, cy}, {sine_right_x, cy}, colour);
  for (int x = 160; x <= 445; x += 15) p.draw_line({x, top + 1}, {x, bottom - 1}, colour, dotted_line);
  for (int y = top + 10; y <= bottom - 10; y += 10)
    p.draw_line({sine_left_x, y}, {sine_right_x, y}, colour, dotted_line);
  draw_texts_at(p, colour, scale_labels, top);
}

void draw_rlc_sine_grid(Program& program, const RlcPageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.set_colour(c.drawing_colour);
  p.fill_box({sine_left_x, 35}, {sine_right_x, 462}, c.background_colour);
  for (const int cy : row_centre_y) draw_row_grid(p, c.drawing_colour, cy);
  draw_text_at(p, c.drawing_colour, time_axis_label);
  if (round_to(v.frequency_factor, 1) == 1) draw_texts_at(p, c.drawing_colour, period_marks);
  p.set_colour(c.text_colour);
}

// A stroke angle that reaches a full turn is brought back below it.
double below_full_turn(double degrees) { return degrees >= full_turn ? degrees - full_turn : degrees; }

// The arc from the current to the voltage and its 6-pixel arrowhead at the voltage end; the strokes leave the
// point 20 pixels out along the voltage at the two given offsets from its angle.
void draw_phase_arc(Program& program, double cy, const RlcRow& row, double from_degrees, double to_degrees,
                    double stroke_offset_1, double stroke_offset_2) {
  Platform& p = program.platform;
  const double voltage_angle = row.voltage.phase;
  p.draw_arc({phasor_x, cy}, phase_arc_radius, program.colours.drawing_colour, radians(from_degrees),
             radians(to_degrees));
  move_pen(p, phasor_x, cy);
  p.draw_macro("C=TA=BR20TA=NL6TA=NL6TA0",
               {static_cast<double>(program.colours.drawing_colour), voltage_angle,
                below_full_turn(voltage_angle + stroke_offset_1), below_full_turn(voltage_angle + stroke_offset_2)});
}

void draw_rlc_phasors(Program& program, const RlcPageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.fill_box({1, 35}, {126, 462}, c.background_colour);
  for (const int cy : row_centre_y) {
    p.draw_circle({phasor_x, cy}, phasor_circle_radius, c.circle_colour);
    p.draw_line({phasor_x, cy - 60}, {phasor_x, cy + 60}, c.circle_colour, dotted_line);
    p.draw_line({5, cy}, {125, cy}, c.circle_colour, dotted_line);
  }
  for (std::size_t i = 0; i < row_count; ++i) {
    const RlcRow& row = v.rows[i];
    draw_pointer(p, phasor_x, row_centre_y[i], c.blue_colour, row.voltage.phase, row.voltage.amplitude);
    draw_pointer(p, phasor_x, row_centre_y[i], c.red_colour, row.current.phase, row.current.amplitude);
  }
  // The coil's voltage leads its current (counter-clockwise), the capacitor's lags (clockwise).
  const RlcRow& l = v.rows[row_l];
  draw_phase_arc(program, row_centre_y[row_l], l, l.current.phase, l.voltage.phase, 100, 65);
  const RlcRow& cap = v.rows[row_c];
  draw_phase_arc(program, row_centre_y[row_c], cap, cap.voltage.phase, cap.current.phase, -100, -65);
}

double curve_y(int cy, const Phasor& phasor, float k, int t) {
  return cy - static_cast<double>(phasor.amplitude) *
                  std::sin(radians(static_cast<double>(phasor.phase) + static_cast<double>(k) * t));
}

void trace_rlc_curves(Program& program, const RlcPageValues& v) {
  Platform& p = program.platform;
  const int blue = program.colours.blue_colour;
  const int red = program.colours.red_colour;
  const RlcRow& r = v.rows[row_r];
  const RlcRow& l = v.rows[row_l];
  const RlcRow& c = v.rows[row_c];
  const float k = v.frequency_factor;
  // Two time units per pixel: t from 0 to 630 spans the box.
  for (int t = 0; t <= 630; ++t) {
    const double x = t / 2.0 + sine_left_x;
    p.set_pixel({x, curve_y(row_centre_y[row_r], r.voltage, k, t)}, blue);
    p.set_pixel({x, curve_y(row_centre_y[row_r], r.current, k, t)}, red);
    p.set_pixel({x, curve_y(row_centre_y[row_l], l.current, k, t)}, red);
    p.set_pixel({x, curve_y(row_centre_y[row_l], l.voltage, k, t)}, blue);
    p.set_pixel({x, curve_y(row_centre_y[row_c], c.current, k, t)}, red);
    p.set_pixel({x, curve_y(row_centre_y[row_c], c.voltage, k, t)}, blue);
  }
}

// --- entry and leaving ---

void draw_static_parts(Program& program, const RlcPageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.set_colour(c.drawing_colour, c.background_colour);
  p.clear_screen();
  draw_rlc_frame(program);
  draw_rlc_sine_grid(program, v);
  draw_rlc_circuits(program);
  draw_rlc_texts(program);
  draw_quantities_key_legend(program);
}

void show_rlc_remark(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // The one text of the page drawn without a gap between its characters, so that it fits the line.
  p.draw_text({20, 449}, c.highlight_colour, TextFont::body,
              "Merke: Die Phasenlage gibt immer die Phase der Spannung U bezogen auf den Strom I an.", Spacing::none);
  p.fill_box({1, 464}, {554, 478}, c.background_colour);
  draw_banner(program);
  // The keys still trapped act on the values without ending the wait; Left and Right come through as keys.
  p.key_trap_off(TrapKey::left);
  p.key_trap_off(TrapKey::right);
  p.wait_for_closing_key();
}

}  // namespace

void run_rlc_page(Program& program) {
  Platform& p = program.platform;
  SignalSelection& s = program.signals;
  RlcPageValues v;
  s = SignalSelection{};
  share_row_r(s, v);
  select_voltage(s);

  TopicKeys keys(p);
  keys.bind(TrapKey::f5, [&v] { rlc_frequency_down(v); });
  keys.bind(TrapKey::f6, [&v] { rlc_frequency_up(v); });
  keys.bind(TrapKey::up, [&s, &v] { rlc_amplitude_up(s, v); });
  keys.bind(TrapKey::left, [&v] { turn_phasors_left(v); });
  keys.bind(TrapKey::right, [&v] { turn_phasors_right(v); });
  keys.bind(TrapKey::down, [&s, &v] { rlc_amplitude_down(s, v); });
  keys.bind(TrapKey::f12, [&program] { freeze_for_print(program); });

  draw_static_parts(program, v);
  run_topic_cycle(
      p,
      [&] {
        draw_rlc_sine_grid(program, v);
        draw_rlc_phasors(program, v);
        trace_rlc_curves(program, v);
      },
      [&](std::string_view key) {
        if (key == "u" || key == "i") share_row_r(s, v);
        if (key == "u") select_voltage(s);
        if (key == "i") select_current(s);
        return CycleStep::next_pass;
      });
  show_rlc_remark(program);
}

}  // namespace volt
