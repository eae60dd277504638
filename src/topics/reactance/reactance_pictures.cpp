/*
 * Holds what the reactance pages share: the changes that keys make to amplitude and frequency, the
 * sine curves, the phasor picture, the value texts and the page cycle. The state lies in
 * program.signals and in the page's ReactancePageValues; key handlers alter it within limits, and
 * the next pass draws from it. Drawing also writes to the values: compute_reactance_values stores
 * the reactance and draw_bode_box the frequency range, so code that needs the current ones must
 * run after them. run_reactance_page draws the fixed parts once and then repeats the changing
 * ones, with the page supplying its own parts as callbacks.
 */
#include "topics/reactance/reactance_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/format/format.h"
#include "platform/text/cp437.h"
#include "shell/placed_text.h"
#include "shell/pointers.h"
#include "shell/scales.h"
#include "shell/sine_graph.h"
#include "shell/topic_frame.h"

namespace volt {

namespace {

constexpr float highest_amplitude = 80;  // pixels: 100 V or 100 mA
constexpr float lowest_amplitude = 8;    // 10 V or 10 mA
constexpr float lowest_frequency = 300;
constexpr float highest_frequency = 6000;
// A pointer of 100 pixels from y = 120 ends at 20 or 220, just inside the area from 17 to 221 that
// draw_reactance_phasors clears. A longer one would leave traces outside it.
constexpr float longest_reactance_pointer = 100;

constexpr double sine_zero_y = 120;
constexpr double sine_left_x = 115;
// The time parameter runs over 450 degrees at 1000 Hz, in half-degree steps across the 300-pixel box.
constexpr double last_curve_t = 450;
constexpr double curve_t_step = 0.5;
// 450 / 0.5 gives 900 steps, and the one added is the end point, so both edges of the box get a
// point: t = 0 falls on x = 115 and t = 450 on 450 / 1.5 + 115 = 415.
constexpr int curve_point_count = static_cast<int>(last_curve_t / curve_t_step) + 1;

constexpr std::array<PlacedText, 8> sine_scale_labels = {{
    {97, 37, TextFont::label, "100"},
    {105, 44, TextFont::label, glyph::small_arrow_up},
    {101, 53, TextFont::label, "80"},
    {101, 69, TextFont::label, "60"},
    {101, 85, TextFont::label, "40"},
    {101, 101, TextFont::label, "20"},
    {106, 117, TextFont::label, "0"},
    {385, 120, TextFont::heading, "┼ t"},
}};

// Only near 1000 Hz does the time axis read in degrees.
constexpr std::array<PlacedText, 5> degree_labels = {{
    {117, 121, TextFont::label, "0"},
    {170, 121, TextFont::label, "90"},
    {230, 121, TextFont::label, "180"},
    {289, 121, TextFont::label, "270"},
    {349, 121, TextFont::label, "360"},
}};

constexpr double phasor_x = 16;
constexpr double phasor_y = 120;
// The reactance pointer starts 2 pixels left of the other two, so that it shows beside the voltage pointer.
constexpr double reactance_pointer_x = 14;
constexpr double phase_arc_radius = 20;

// What tells the phasor picture of the Xc page from that of the XL page.
struct PhaseMarking {
  double arc_start;
  double arc_end;
  // Where the arc meets the vertical through the phasor origin: 120 less the radius of 20 on the
  // XL page, 120 plus 20 on the Xc page.
  double arrow_y;
  std::string_view arrowhead;
  int angle_text_y;
  std::string_view angle_text;
  std::string_view current_label;
  // The current's label sits this far right of the current pointer's length, at this height.
  int current_label_dx;
  int current_label_y;
  std::string_view voltage_label;
  std::string_view reactance_label;
  // The voltage's and the reactance's label sit at tip_label_y + tip_label_direction * length: beside the tip
  // of their pointer, above it on the XL page and below it on the Xc page.
  int tip_label_y;
  int tip_label_direction;
  // A pointer to a member, so that the constant markings can name a colour without a Program at
  // hand; c.*m.reactance_colour reads it from the colours in use.
  int ColourRoles::*reactance_colour;
};

constexpr double pi = pi_value;
constexpr PhaseMarking xl_marking{
    .arc_start = 0, .arc_end = pi / 2, .arrow_y = 100, .arrowhead = "TA335NR6TA10R6TA0", .angle_text_y = 102,
    .angle_text = "+90°", .current_label = "IL", .current_label_dx = 2, .current_label_y = 122,
    .voltage_label = "UL", .reactance_label = "XL", .tip_label_y = 130, .tip_label_direction = -1,
    .reactance_colour = &ColourRoles::light_green_colour};
constexpr PhaseMarking xc_marking{
    .arc_start = 3 * pi / 2, .arc_end = 0, .arrow_y = 140, .arrowhead = "TA355NR6TA25R6TA0", .angle_text_y = 132,
    .angle_text = "-90°", .current_label = "Ic", .current_label_dx = 0, .current_label_y = 110,
    .voltage_label = "Uc", .reactance_label = "Xc", .tip_label_y = 103, .tip_label_direction = 1,
    .reactance_colour = &ColourRoles::magenta_colour};

// Screen y grows downwards, so the sine is subtracted. An amplitude of 80 with a phase of 90°
// starts at t = 0 on y = 120 - 80 = 40. The phase is not multiplied by k, so a change of frequency
// stretches or squeezes the curve but keeps its starting height.
double curve_y(double amplitude, double phase_degrees, double k, double t) {
  return sine_zero_y - amplitude * std::sin(radians(phase_degrees + k * t));
}

void draw_label(Platform& p, double x, double y, int colour, std::string_view text) {
  p.draw_text({std::nearbyint(x), std::nearbyint(y)}, colour, TextFont::label, text);
}

void draw_phase_marking(Program& program, const PhaseMarking& m, const SignalSelection& s, float r) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_arc({phasor_x, phasor_y}, phase_arc_radius, c.drawing_colour, m.arc_start, m.arc_end);
  move_pen(p, phasor_x, m.arrow_y);
  set_macro_colour(p, c.drawing_colour);
  p.draw_macro(m.arrowhead);
  p.draw_text({33, m.angle_text_y}, c.drawing_colour, TextFont::label, m.angle_text);
  // For a length of 80 the label goes to 130 - 80 = 50 on the XL page, where the tip is at 40, and
  // to 103 + 80 = 183 on the Xc page, where the tip is at 200.
  auto tip_label_y = [&m](double length) { return m.tip_label_y + m.tip_label_direction * length; };
  const double current_label_x = static_cast<double>(s.current_amplitude) + m.current_label_dx;
  draw_label(p, current_label_x, m.current_label_y, c.red_colour, m.current_label);
  draw_label(p, 18, tip_label_y(s.voltage_amplitude), c.blue_colour, m.voltage_label);
  draw_label(p, 3, tip_label_y(r), c.*m.reactance_colour, m.reactance_label);
}

}  // namespace

SignalSelection reactance_start_signals(float voltage_phase) {
  SignalSelection s;
  s.selected_signal = SignalSelection::voltage;
  s.voltage_amplitude = highest_amplitude;
  s.current_amplitude = highest_amplitude;
  s.voltage_phase = voltage_phase;
  s.current_phase = 0;
  s.working_amplitude = highest_amplitude;
  s.working_phase = voltage_phase;
  return s;
}

void reactance_amplitude_up(SignalSelection& s, const ReactancePageValues& v) {
  s.working_amplitude = stored_value(static_cast<double>(s.working_amplitude) + v.amplitude_step);
  // The limit is applied before the value is stored in the signal, so the signal does not exceed
  // it. From 78 with a step of 4 the sum 82 becomes 80.
  if (s.working_amplitude > highest_amplitude) s.working_amplitude = highest_amplitude;
  store_working_amplitude(s);
}

void reactance_amplitude_down(SignalSelection& s, const ReactancePageValues& v) {
  s.working_amplitude = stored_value(static_cast<double>(s.working_amplitude) - v.amplitude_step);
  if (s.working_amplitude < lowest_amplitude) s.working_amplitude = lowest_amplitude;
  store_working_amplitude(s);
}

// Each direction checks only its own limit: the element keys may have moved f beyond the other one.
void reactance_frequency_down(ReactancePageValues& v) {
  v.frequency = stored_value(static_cast<double>(v.frequency) - v.frequency_step);
  if (v.frequency < lowest_frequency) v.frequency = lowest_frequency;
}

void reactance_frequency_up(ReactancePageValues& v) {
  v.frequency = stored_value(static_cast<double>(v.frequency) + v.frequency_step);
  if (v.frequency > highest_frequency) v.frequency = highest_frequency;
}

// Takes the smallest range that holds the frequency: 1500 Hz gives 2000. There is one more range
// than there are bounds, and it serves what exceeds the last bound, so 6000 Hz gives 10000.
int frequency_range_for(float frequency) {
  static constexpr std::array<float, 3> bounds = {1000, 2000, 5000};
  static constexpr std::array<float, 4> ranges = {1000, 2000, 5000, 10000};
  return static_cast<int>(pick_scale(frequency, {bounds, ranges, BoundRule::at_most}));
}

// The length follows the difference of the amplitudes, not their quotient, so it shows the trend
// and not the value in Ω. Equal amplitudes give 80, a voltage of 8 with a current of 80 gives 8,
// and a voltage of 80 with a current of 40 gives 120, which is cut to 100.
float reactance_pointer_length(const SignalSelection& s) {
  const float r = stored_value(80.0 + s.voltage_amplitude - s.current_amplitude);
  return std::min(r, longest_reactance_pointer);
}

void draw_reactance_sine_grid(Program& program, const ReactancePageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int colour = c.drawing_colour;
  p.set_colour(colour);
  // Erases the curves and degree labels of the last pass. The box reaches 81 pixels to either side
  // of the zero line, so a curve of amplitude 80 stays inside the frame.
  p.fill_box({115, 39}, {415, 201}, c.background_colour);
  p.draw_box({115, 39}, {415, 201}, colour);
  p.draw_line({115, 120}, {415, 120}, colour);
  for (int y = 48; y <= 192; y += 8) p.draw_line({115, y}, {415, y}, colour, dotted_line);
  for (int x = 135; x <= 395; x += 20) p.draw_line({x, 39}, {x, 201}, colour, dotted_line);
  draw_texts_at(p, colour, sine_scale_labels);
  // Rounding to one decimal admits frequencies close to 1000 Hz: 1040 Hz gives 1.0 and gets the
  // labels, 1100 Hz gives 1.1 and gets none.
  if (round_to(v.frequency / 1000.0, 1) == 1) draw_texts_at(p, colour, degree_labels);
  p.set_colour(c.text_colour);
}

void trace_reactance_curves(Program& program, const SignalSelection& s, const ReactancePageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // This is 1 at 1000 Hz, where the box shows 450° or one and a quarter periods; at 2000 Hz it is
  // 2 and the box shows two and a half.
  const double k = v.frequency / 1000.0;
  for (int n = 0; n < curve_point_count; ++n) {
    const double t = n * curve_t_step;
    const double x = t / 1.5 + sine_left_x;
    p.set_pixel({x, curve_y(s.current_amplitude, s.current_phase, k, t)}, c.red_colour);
    // Plotted after the current, so blue stays where the curves meet.
    p.set_pixel({x, curve_y(s.voltage_amplitude, s.voltage_phase, k, t)}, c.blue_colour);
  }
}

void draw_reactance_phasors(Program& program, ReactancePage page, const SignalSelection& s) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const PhaseMarking& marking = page == ReactancePage::xc ? xc_marking : xl_marking;
  p.fill_box({3, 17}, {96, 221}, c.background_colour);
  p.draw_line({16, 120}, {96, 120}, c.drawing_colour, dotted_line);
  draw_pointer(p, phasor_x, phasor_y, c.red_colour, s.current_phase, s.current_amplitude);
  const float r = reactance_pointer_length(s);
  draw_pointer(p, reactance_pointer_x, phasor_y, c.*marking.reactance_colour, s.voltage_phase, r);
  draw_pointer(p, phasor_x, phasor_y, c.blue_colour, s.voltage_phase, s.voltage_amplitude);
  draw_phase_marking(program, marking, s, r);
}

void draw_bode_box(Program& program, ReactancePageValues& v, int label_y) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  p.draw_box({15, 240}, {415, 440}, colour);
  for (int y = 250; y <= 430; y += 10) p.draw_line({16, y}, {414, y}, colour, dotted_line);
  for (int x = 25; x <= 405; x += 10) p.draw_line({x, 241}, {x, 439}, colour, dotted_line);
  v.frequency_range = frequency_range_for(v.frequency);
  draw_frequency_labels(program, v.frequency_range, label_y);
}

ReactanceValueTexts compute_reactance_values(const SignalSelection& s, ReactancePageValues& v) {
  // Amplitudes are pixels, so 80 and 80 become 100 V and 100 mA, and the reactance is 1000 Ω. With
  // both amplitudes kept between 8 and 80 it lies between 100 Ω and 10000 Ω; the current must not
  // be 0, as it is the divisor.
  const float u = stored_value(amplitude_units_per_pixel * s.voltage_amplitude);
  const float i = stored_value(amplitude_units_per_pixel * s.current_amplitude);
  // From V and mA to Ω.
  v.reactance = stored_value(static_cast<double>(u) / i * 1000);
  return {.voltage = format_using("###.#", u),
          .current = format_using("###.#", i),
          .frequency = format_using("#.##", v.frequency / 1000.0),
          .reactance = format_using("##.##", v.reactance / 1000.0)};
}

void show_signal_values(Program& program, const SignalSelection& s, const ReactanceValueTexts& texts,
                        std::string_view voltage_name, std::string_view current_name, int top_y) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const std::string u(voltage_name);
  const std::string i(current_name);
  p.draw_text({10, top_y}, c.blue_colour, TextFont::label, u + "=" + texts.voltage + "V");
  p.draw_text({10, top_y + 12}, c.blue_colour, TextFont::label,
              "phi(" + u + ")=" + format_number(s.voltage_phase) + "°");
  p.draw_text({10, top_y + 29}, c.red_colour, TextFont::label, i + "=" + texts.current + "mA");
  p.draw_text({10, top_y + 41}, c.red_colour, TextFont::label,
              "phi(" + i + ")=" + format_number(s.current_phase) + "°");
}

void show_ohms_law_values(Program& program, const ElementNames& names, const ReactanceValueTexts& texts) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int colour = c.drawing_colour;
  // Old digits are wiped first, and the text is held to the right edge of the wiped field, 483.
  p.fill_box({425, 77}, {483, 87}, c.background_colour);
  p.draw_text_within({428, 77}, colour, TextFont::label, "= " + texts.frequency + "kHz", 483);
  p.fill_box({500, 209}, {630, 236}, c.background_colour);
  p.draw_text({523, 211}, colour, TextFont::label, texts.voltage + "V");
  // The gap after the first equals sign leaves room for the fraction, with the voltage above the
  // line at y = 222 and the current below it.
  p.draw_result_text({505, 218}, colour, TextFont::label, {"=            = ", texts.reactance + "kΩ"});
  p.draw_text({519, 226}, colour, TextFont::label, texts.current + "mA");
  p.draw_line({515, 222}, {565, 222}, colour);
  // The fraction is put together from separate texts, so the area also gets one sentence that
  // reads in order. It starts at 435 and so takes in the formula in letters that
  // draw_ohms_law_texts puts there.
  p.read_as({435, 208}, {630, 236},
            std::string(names.reactance) + " gleich " + std::string(names.voltage) + " durch " +
                std::string(names.current) + " gleich " + texts.voltage + "V durch " + texts.current + "mA gleich " +
                texts.reactance + "kΩ");
}

void show_element_value(Program& program, std::string_view value_text) {
  Platform& p = program.platform;
  p.fill_box({575, 77}, {638, 87}, program.colours.background_colour);
  std::string text = "=";
  text += value_text;
  p.draw_text_within({580, 77}, program.colours.drawing_colour, TextFont::label, text, 638);
}

void draw_reactance_headings(Program& program, std::span<const ReactanceHeading> headings) {
  Platform& p = program.platform;
  const int colour = program.colours.text_colour;
  for (const ReactanceHeading& h : headings) {
    p.draw_text({h.x, h.y}, colour, TextFont::body, h.text);
    p.draw_line({h.x - 1, h.y + 12}, {h.line_end_x, h.y + 12}, colour);
  }
}

void draw_reactance_circuit(Program& program, CircuitElement element, const ElementNames& names) {
  constexpr int top_terminal_y = 40;
  draw_source_circuit(program, top_terminal_y, element,
                      {{483, 62, TextFont::label, "≈"},
                       {460, 60, TextFont::body, "f"},
                       {585, 60, TextFont::body, names.element},
                       {518, 65, TextFont::label, names.voltage},
                       {540, 47, TextFont::label, names.current}});
}

void draw_ohms_law_texts(Program& program, const ElementNames& names) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  static constexpr std::array<ReactanceHeading, 2> top_headings = {{
      {100, 18, "Zeigerbild und sinusförmige Darstellung", 321},
      {427, 18, "Schaltung mit Werten:", 550},
  }};
  draw_reactance_headings(program, top_headings);
  p.draw_text({427, 194}, c.text_colour, TextFont::body, "Auch hier gilt das ohmschen Gesetz:");
  const int blue = c.blue_colour;
  p.fill_box({435, 208}, {497, 236}, c.value_box_colour);
  p.draw_text({477, 211}, blue, TextFont::label, names.voltage);
  p.draw_text({442, 219}, blue, TextFont::label, std::string(names.reactance) + " =");
  p.draw_text({480, 226}, blue, TextFont::label, names.current);
  p.draw_line({472, 222}, {490, 222}, blue);
}

// The bindings hold references to the program, its signals and v, so these must outlive the keys.
// Nothing is drawn here.
void bind_common_reactance_keys(TopicKeys& keys, Program& program, ReactancePageValues& v) {
  SignalSelection& s = program.signals;
  keys.bind(TrapKey::up, [&s, &v] { reactance_amplitude_up(s, v); });
  keys.bind(TrapKey::left, [&v] { reactance_frequency_down(v); });
  keys.bind(TrapKey::right, [&v] { reactance_frequency_up(v); });
  keys.bind(TrapKey::down, [&s, &v] { reactance_amplitude_down(s, v); });
  keys.bind(TrapKey::f12, [&program] { freeze_for_print(program); });
}

void run_reactance_page(Program& program, ReactancePage page, ReactancePageValues& v,
                        const ReactancePageDrawing& drawing) {
  Platform& p = program.platform;
  SignalSelection& s = program.signals;
  p.set_colour(program.colours.drawing_colour, program.colours.background_colour);
  p.clear_screen();
  draw_reactance_frame(program, page);
  drawing.draw_circuit(program);
  drawing.draw_texts(program);
  draw_reactance_sine_grid(program, v);
  draw_reactance_key_legend(program, page);
  run_topic_cycle(
      p,
      [&] {
        // The grid wipes its box, so it must come before the curves; the other way round the
        // curves would be lost.
        draw_reactance_sine_grid(program, v);
        draw_reactance_phasors(program, page, s);
        trace_reactance_curves(program, s, v);
        drawing.show_values(program, v);
        drawing.draw_bode(program, v);
      },
      [&](std::string_view key) {
        // Only the selection changes here; the pass that follows draws from it. Every key handed
        // to this function leads to another pass.
        if (key == "u") select_voltage(s);
        if (key == "i") select_current(s);
        return CycleStep::next_pass;
      });
}

}  // namespace volt
