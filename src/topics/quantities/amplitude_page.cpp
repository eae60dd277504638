/*
 * Runs an interactive page on which keys change a voltage and a current that are redrawn as
 * pointers and curves, with one period of the voltage marked. run_quantities_page binds the keys,
 * draws the static parts once and then repeats a pass that covers the upper half only. The signals
 * live in program.signals, while the frequency and the second pair live in a local
 * AmplitudePageValues. The lower graph is a static part, so a pass does not erase what has been
 * added there.
 */
#include "topics/quantities/amplitude_page.h"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "platform/format/format.h"
#include "platform/text/cp437.h"
#include "shell/placed_text.h"
#include "shell/topic_frame.h"
#include "shell/sine_graph.h"
#include "topics/quantities/quantities_frame.h"

namespace volt {

namespace {

constexpr double upper_zero_y = 120;
// The graphs end at x = 630, but the upper graph is erased on to the frame, so a period line up to x = 638 is
// erased with it; only one on the frame's x = 639 is left out, where it would cut the frame for good.
constexpr double graph_right_x = 630;
constexpr double upper_erase_right_x = 638;

constexpr std::string_view title = ">>>>  Wechselstromkenngrößen: Amplitude - Frequenz - Periodendauer - Phase  <<<<";

// The lower graph has the upper graph's scale, 220 pixels further down.
constexpr int lower_graph_shift = 220;

void draw_upper_graph(Program& program, const AmplitudePageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.set_colour(c.drawing_colour);
  // The box is taller than the grid (y = 39 to 201) because the period marks lie outside it, at y
  // = 23 to 38 or 202 to 218, and have to go when the phase or frequency changes. It stays below
  // the title and above the lower graph, which are not redrawn.
  p.fill_box({190, 17}, {upper_erase_right_x, 228}, c.background_colour);
  draw_quantities_graph_grid(program, 39, 120, 201);
  draw_quantities_scale_labels(program);
  draw_quantities_degree_labels(program, v.frequency);
  p.set_colour(c.text_colour);
}

void draw_lower_graph(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.fill_box({10, 259}, {630, 421}, c.background_colour);
  draw_quantities_graph_grid(program, 259, 340, 421);
  draw_quantities_scale_labels(program, lower_graph_shift);
  draw_phasor_circle(program, amplitude_lower_phasor_y);
}

void mark_period(Program& program, const SignalSelection& s, const AmplitudePageValues& v) {
  Platform& p = program.platform;
  const int colour = program.colours.brown_colour;
  const PeriodMarks marks = period_marks(s.voltage_phase, v.frequency);
  // Each vertical is tested by itself, so the first can appear without the second. The test uses
  // the rounded x: 638.4 is still drawn, 638.6 is not.
  for (const double x : {marks.x1, marks.x2})
    if (std::nearbyint(x) <= upper_erase_right_x) p.draw_line({x, marks.top}, {x, marks.bottom}, colour);
  if (marks.text_x <= graph_right_x) p.draw_text({marks.text_x, marks.text_y}, colour, TextFont::body, "T");
}

void trace_upper_curves(Program& program, const SignalSelection& s, const AmplitudePageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  for (int i = 0; i < quantities_curve_point_count; ++i) {
    const double b = i * quantities_curve_b_step;
    const double x = quantities_curve_x(b);
    p.set_pixel({x, quantities_curve_y(upper_zero_y, s.current_amplitude, s.current_phase, v.frequency, b)},
                c.red_colour);
    p.set_pixel({x, quantities_curve_y(upper_zero_y, s.voltage_amplitude, s.voltage_phase, v.frequency, b)},
                c.blue_colour);
  }
  mark_period(program, s, v);
}

// Besides drawing, this zeroes the four shown values of the second pair, so v changes in each
// pass.
void show_upper_values(Program& program, const SignalSelection& s, AmplitudePageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  v.second.shown_voltage = 0;
  v.second.shown_voltage_phase = 0;
  v.second.shown_current = 0;
  v.second.shown_current_phase = 0;
  // The box must end at x = 189: it is erased after the period marks are drawn, and a mark can
  // stand at x = 190 in the same rows.
  p.fill_box({10, 202}, {189, 235}, c.background_colour);
  p.draw_text({30, 210}, c.blue_colour, TextFont::label, amplitude_text("U1=", s.voltage_amplitude, "V"));
  p.draw_text({10, 222}, c.blue_colour, TextFont::label, phase_text("phi(U1)=", s.voltage_phase));
  p.draw_text({125, 210}, c.red_colour, TextFont::label, amplitude_text("I1=", s.current_amplitude, "mA"));
  p.draw_text({105, 222}, c.red_colour, TextFont::label, phase_text("phi(I1)=", s.current_phase));
}

// Amplitudes are in pixels at 1.25 V or mA each, so 80 stands for 100 V and 64 for 80 mA. The
// working values repeat those of the voltage, which is the selected signal.
SignalSelection start_signals() {
  SignalSelection s;
  s.selected_signal = SignalSelection::voltage;
  s.voltage_amplitude = 80;
  s.current_amplitude = 64;
  s.voltage_phase = 90;
  s.current_phase = 0;
  s.working_amplitude = 80;
  s.working_phase = 90;
  return s;
}

void draw_static_parts(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.set_colour(c.drawing_colour, c.background_colour);
  p.clear_screen();
  draw_quantities_frame(program);
  p.draw_text({40, 2}, c.blue_colour, TextFont::heading, title);
  draw_lower_graph(program);
  draw_quantities_key_legend(program, SecondSignalEntry::shown);
}

}  // namespace

// The frequency must not be 0, as both positions are divided by it. Marks beyond the graph are
// still returned; mark_period decides what is drawn.
PeriodMarks period_marks(float voltage_phase, float frequency) {
  const double phase = voltage_phase;
  const double f = frequency;
  // The period runs from a peak of the voltage curve to the next: the negative peak while it lies on the
  // graph's first part, otherwise the positive one; the marks go on the side of that peak.
  PeriodMarks marks;
  double peak_angle = 0;
  // At 270 degrees the negative peak sits exactly on the graph's left edge, x = 190; a larger
  // phase would push it off to the left.
  if (phase >= 0 && phase <= 270) {
    peak_angle = 270;
    marks.top = 202;
    marks.bottom = 218;
    marks.text_y = 205;
  } else {
    // Above 270 degrees the positive peak at 90 lies left of the graph, so the one a full turn
    // later is taken; for a negative phase 90 itself is still to the right.
    peak_angle = phase > 270 ? 450 : 90;
    marks.top = 23;
    marks.bottom = 38;
    marks.text_y = 27;
  }
  // At f = 1 a pixel is 1.5 degrees, so a period of 360 degrees is 240 pixels wide. A phase of 90
  // gives x1 = 190 + 180 / 1.5 = 310, x2 = 550 and the text at 430.
  marks.x1 = 190 + (peak_angle - phase) / (1.5 * f);
  marks.x2 = marks.x1 + 240 / f;
  marks.text_x = static_cast<int>(std::nearbyint((marks.x1 + marks.x2) / 2));
  return marks;
}

// Once the cycle ends, this leaves by throwing ReturnToMenu, so code after the call is not
// reached.
void run_quantities_page(Program& program) {
  Platform& p = program.platform;
  SignalSelection& s = program.signals;
  // Must outlive the keys, whose operations refer to it, and so is declared before them.
  AmplitudePageValues v;
  s = start_signals();
  TopicKeys keys(p);
  keys.bind(TrapKey::f5, [&v] { frequency_down(v); });
  keys.bind(TrapKey::f6, [&v] { frequency_up(v); });
  keys.bind(TrapKey::f10, [&program, &v] { enter_second_signals(program, v.second, v.frequency); });
  keys.bind(TrapKey::up, [&s, &v] { amplitude_up(s, v); });
  keys.bind(TrapKey::left, [&s, &v] { phase_left(s, v); });
  keys.bind(TrapKey::right, [&s, &v] { phase_right(s, v); });
  keys.bind(TrapKey::down, [&s, &v] { amplitude_down(s, v); });
  keys.bind(TrapKey::f12, [&program] { freeze_for_print(program); });

  draw_static_parts(program);
  run_topic_cycle(
      p,
      [&] {
        draw_upper_graph(program, v);
        draw_upper_phasors(program, s);
        trace_upper_curves(program, s, v);
        show_upper_values(program, s, v);
      },
      [&](std::string_view key) {
        if (key == "u") select_voltage(s);
        if (key == "i") select_current(s);
        return CycleStep::next_pass;
      });
  // Enter goes straight to the main menu, past the sub-menu's closing banner.
  throw ReturnToMenu{};
}

}  // namespace volt
