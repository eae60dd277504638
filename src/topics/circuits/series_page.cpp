/*
 * Works out a resistor in series with a coil and with a capacitor, and shows each circuit as a
 * voltage triangle, a resistance triangle and a panel of values. A compute function turns the
 * settings and the component's value into a struct, which the phasor and values functions then
 * read. Two CircuitDrawing constants collect the functions of each circuit, and run_series_topic
 * hands both to run_circuit_page. The triangles depend on the pen: the reactive side starts where
 * the resistive side drawn just before it ended.
 */
#include "topics/circuits/series_page.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/format/format.h"
#include "topics/circuits/circuit_drawings.h"
#include "topics/circuits/circuit_page.h"
#include "topics/circuits/circuit_panels.h"
#include "topics/circuits/triangles.h"

namespace volt {

namespace {

constexpr std::string_view series_title =
    "   >>>>            Reihenschaltungen von R - L  und  R - C             <<<<   ";

// Ohms per pixel, picked by the reactance; there is one scale more than bounds, the last for
// reactances past the final bound. A bound divided by the scale at its own position gives 150
// pixels, as in 4500 / 30, except 20000 / 120, about 167. Change a bound and its scale together,
// or the reactive side outgrows its area.
constexpr std::array<float, 3> rl_scale_bounds = {3000, 4500, 6000};
constexpr std::array<float, 4> rl_scales = {20, 30, 40, 80};
constexpr std::array<float, 6> rc_scale_bounds = {3000, 4500, 6000, 12000, 20000, 30000};
constexpr std::array<float, 7> rc_scales = {20, 30, 40, 80, 120, 200, 300};

// Circuit 1's places; circuit 2's texts stand 224 pixels lower. I, Z and phi are computed.
constexpr std::array<TextPlace, 7> value_places = {
    {{5, 143}, {5, 155}, {78, 155, 3}, {5, 167}, {78, 167}, {5, 179, 3}, {78, 179, 4}}};

// The current pointer is 0.5 pixel per milliampere.
float current_pointer_length(float current) { return stored_value(1000.0 * current / 2); }

void draw_series_headings(Program& program, int heading_y, int triangles_y) {
  draw_phasor_headings(program, heading_y, triangles_y, {150, &ColourRoles::blue_colour, "Spannungsdreieck"},
                       {305, &ColourRoles::green_colour, "Widerstandsdreieck"});
}

void draw_series_rl_phasors(Program& program, const SeriesRl& rl, const CircuitSettings& circuit) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // A side of up to 150 pixels reaches y = 35, into the headings' line above the area: that strip is cleared
  // as well, before the headings, or the tips of old triangles would stay in it.
  p.fill_box({127, 35}, {440, 41}, c.background_colour);
  draw_series_headings(program, 18, 30);
  p.fill_box({127, 42}, {440, 239}, c.background_colour);
  const float i = current_pointer_length(rl.i);

  // The voltage triangle, 1 pixel per volt, with the current pointer just below its axis.
  draw_angle_arc(p, 155, 185, c.highlight_colour, 0, rl.phi);
  // The current goes first because UL starts from the pen position that UR leaves; a pointer drawn
  // between those two would shift UL.
  draw_pointer(p, 155, 186, c.red_colour, 0, i);
  draw_pointer(p, 155, 185, c.blue_colour, 0, rl.ur);
  draw_pointer_from_pen(p, c.blue_colour, 90, rl.ul);
  draw_pointer(p, 155, 185, c.light_blue_colour, rl.phi_degrees, circuit.voltage);
  draw_label_above_panel(p, rl.ur / 2.0 + 132, 183 - rl.ul / 1.5, c.light_blue_colour, "Uges",
                         circuit_1_values_panel);
  draw_label(p, rl.ur / 1.5 + 153, 188, c.blue_colour, "UR");
  draw_label(p, rl.ur + 160.0, 185 - rl.ul / 1.5, c.blue_colour, "UL");
  draw_label(p, i / 1.5 + 155, 188, c.red_colour, "I");

  // One scale for all three sides keeps this triangle similar to the voltage triangle, with the
  // same phi. XL = 4000 and R = 3000 ohms at 30 ohms per pixel give sides of 133 and 100 pixels
  // and a Z of 167.
  const float k = series_rl_resistance_scale(rl.xl);
  const float r = stored_value(circuit.resistance / k);
  const float x = stored_value(rl.xl / k);
  const float z = stored_value(rl.z / k);
  draw_angle_arc(p, 320, 185, c.highlight_colour, 0, rl.phi);
  draw_pointer(p, 320, 185, c.brown_colour, 0, r);
  draw_pointer_from_pen(p, c.green_colour, 90, x);
  draw_pointer(p, 320, 185, c.light_green_colour, rl.phi_degrees, z);
  draw_label(p, r / 1.5 + 320, 188, c.brown_colour, "R");
  draw_label(p, r + 325.0, 185 - x / 1.5, c.green_colour, "XL");
  draw_label(p, r / 2.0 + 315, 183 - x / 1.5, c.light_green_colour, "Z");
}

// Circuit 2 opens below the axis: its angles run from psi to a full turn.
void draw_series_rc_phasors(Program& program, const SeriesRc& rc, const CircuitSettings& circuit) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.fill_box({140, 270}, {440, 462}, c.background_colour);
  // With a small UR the Uges label starts left of the area (from x = 130) and would leave its old copies there.
  p.fill_box({130, 270}, {139, 364}, c.background_colour);
  draw_series_headings(program, 242, 255);
  const float i = current_pointer_length(rc.i);
  const double full_turn = two_pi_value;

  // The arc runs counter-clockwise, so going from psi up to a full turn marks just the angle below
  // the axis; starting at 0 would sweep the long way round.
  draw_angle_arc(p, 155, 285, c.highlight_colour, rc.psi, full_turn);
  draw_pointer(p, 155, 284, c.red_colour, 0, i);
  draw_pointer(p, 155, 285, c.blue_colour, 0, rc.ur);
  draw_pointer_from_pen(p, c.blue_colour, 270, rc.uc);
  draw_pointer(p, 154, 285, c.light_blue_colour, rc.psi_degrees, circuit.voltage);
  draw_label_above_panel(p, rc.ur / 2.0 + 130, rc.uc / 2.0 + 291, c.light_blue_colour, "Uges",
                         circuit_2_values_panel);
  // The triangle hangs below the axis, so these labels go above it: 8 rows from y = 276 end at
  // 283, just over the current pointer at 284.
  draw_label(p, rc.ur / 1.5 + 153, 276, c.blue_colour, "UR");
  draw_label(p, rc.ur + 160.0, rc.uc / 1.5 + 285, c.blue_colour, "Uc");
  draw_label(p, i / 1.5 + 155, 276, c.red_colour, "I");

  const float k = series_rc_resistance_scale(rc.xc);
  const float r = stored_value(circuit.resistance / k);
  const float x = stored_value(rc.xc / k);
  const float z = stored_value(rc.z / k);
  draw_angle_arc(p, 320, 285, c.highlight_colour, rc.psi, full_turn);
  draw_pointer(p, 320, 285, c.brown_colour, 0, r);
  draw_pointer_from_pen(p, c.green_colour, 270, x);
  draw_pointer(p, 320, 285, c.light_green_colour, rc.psi_degrees, z);
  draw_label(p, r / 1.5 + 320, 276, c.brown_colour, "R");
  draw_label(p, r + 325.0, x / 1.5 + 285, c.green_colour, "XC");
  draw_label(p, r / 2.0 + 315, x / 1.5 + 283, c.light_green_colour, "Z");
}

std::string frequency_text(const CircuitSettings& circuit) {
  return "f = " + format_using("#.##", circuit.frequency / 1000.0) + "kHz";
}
std::string voltage_text(const CircuitSettings& circuit) {
  return "Uges= " + format_using("###", circuit.voltage) + "V";
}
std::string current_text(float current) { return "I =" + format_using("###.#", 1000.0 * current) + "mA"; }
std::string resistance_text(const CircuitSettings& circuit) {
  return "R = " + format_using("#.##", circuit.resistance / 1000.0) + "kΩ";
}
std::string impedance_text(float z) { return "Z =" + format_using("##.##", z / 1000.0) + "kΩ"; }

void show_series_rl_values(Program& program, const SeriesRl& rl, const CircuitSettings& circuit, float inductance) {
  // The order must match value_places, whose third, sixth and seventh entries are the places of
  // the computed I, Z and phi.
  const std::array<std::string, 7> texts = {
      frequency_text(circuit),
      voltage_text(circuit),
      current_text(rl.i),
      resistance_text(circuit),
      "L = " + format_using("###", 1000.0 * inductance) + "mH",
      impedance_text(rl.z),
      "phi= " + format_using("##.#", rl.phi_degrees) + "°",
  };
  show_values_panel(program, circuit_1_values_panel, value_places, texts);
}

constexpr CircuitDrawing<SeriesRl> series_rl{
    draw_series_rl_circuit, draw_series_rl_formulas, compute_series_rl,
    draw_series_rl_phasors, show_series_rl_values};

// The phase is shown negative: Uges lags I.
void show_series_rc_values(Program& program, const SeriesRc& rc, const CircuitSettings& circuit, float capacitance) {
  // psi lies between 270 and 360 degrees, so subtracting 360 gives -90 to 0: 306.9 becomes -53.1.
  // The sign needs a place too, hence one # more than in circuit 1's phi.
  const std::array<std::string, 7> texts = {
      frequency_text(circuit),
      voltage_text(circuit),
      current_text(rc.i),
      resistance_text(circuit),
      "C = " + format_using("###", 1e9 * capacitance) + "nF",
      impedance_text(rc.z),
      "phi=" + format_using("###.#", rc.psi_degrees - 360.0) + "°",
  };
  show_values_panel(program, circuit_2_values_panel, value_places, texts);
}

constexpr CircuitDrawing<SeriesRc> series_rc{
    draw_series_rc_circuit, draw_series_rc_formulas, compute_series_rc,
    draw_series_rc_phasors, show_series_rc_values};

}  // namespace

SeriesRl compute_series_rl(const CircuitSettings& circuit, float inductance) {
  SeriesRl rl;
  rl.xl = stored_value(two_pi_value * circuit.frequency * inductance);
  rl.z = stored_value(std::sqrt(double{circuit.resistance} * circuit.resistance + double{rl.xl} * rl.xl));
  rl.i = stored_value(circuit.voltage / double{rl.z});
  rl.ur = stored_value(circuit.resistance * double{rl.i});
  rl.ul = stored_value(rl.xl * double{rl.i});
  rl.phi = stored_value(std::atan(rl.xl / double{circuit.resistance}));
  rl.phi_degrees = stored_value(in_degrees(rl.phi));
  return rl;
}

SeriesRc compute_series_rc(const CircuitSettings& circuit, float capacitance) {
  SeriesRc rc;
  // Frequency and capacitance must be above 0, as their product is part of the divisor.
  rc.xc = stored_value(1.0 / (two_pi_value * circuit.frequency * capacitance));
  rc.z = stored_value(std::sqrt(double{circuit.resistance} * circuit.resistance + double{rc.xc} * rc.xc));
  rc.i = stored_value(circuit.voltage / double{rc.z});
  rc.ur = stored_value(circuit.resistance * double{rc.i});
  rc.uc = stored_value(rc.xc * double{rc.i});
  // Subtracting from a full turn points Uges below the axis without a negative angle: R = 3000 and
  // Xc = 4000 ohms give 360 - 53.1 = 306.9 degrees.
  rc.psi = stored_value(two_pi_value - std::atan(rc.xc / double{circuit.resistance}));
  rc.psi_degrees = stored_value(in_degrees(rc.psi));
  return rc;
}

float series_rl_resistance_scale(float xl) { return pick_scale(xl, {rl_scale_bounds, rl_scales, BoundRule::below}); }
float series_rc_resistance_scale(float xc) { return pick_scale(xc, {rc_scale_bounds, rc_scales, BoundRule::below}); }

void run_series_topic(Program& program) {
  using Drawing = CircuitPageDrawing<SeriesRl, SeriesRc>;
  run_circuit_page(program, Drawing{CircuitTopic::series, series_title, series_rl, series_rc});
}

}  // namespace volt
