#include "topics/circuits/parallel_page.h"

#include <algorithm>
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

constexpr std::string_view parallel_title =
    "   >>>>          Parallelschaltungen von R - L  und  R - C             <<<<   ";

// The current scales compare with "<", the conductance scale with "<=".
constexpr std::array<float, 7> current_scales = {1000, 500, 250, 125, 62.5f, 31.25f, 15.625f};
constexpr std::array<float, 6> rl_current_bounds = {0.18f, 0.3f, 0.6f, 1.2f, 2, 4};
constexpr std::array<float, 6> rc_current_bounds = {0.17f, 0.29f, 0.56f, 1.2f, 2, 4};
constexpr std::array<float, 6> conductance_scales = {80000, 40000, 20000, 10000, 5000, 2500};
constexpr std::array<float, 5> conductance_bounds = {0.0015f, 0.003f, 0.006f, 0.012f, 0.024f};

// Circuit 1's places; circuit 2's texts stand 224 pixels lower. The conductances start at x 71, so that "mS"
// ends left of x 140, where the clearing of circuit 2's phasor panel begins. All but f, L or C, U and R are
// computed.
constexpr std::array<TextPlace, 11> value_places = {{{5, 143},
                                                     {78, 143},
                                                     {5, 155},
                                                     {65, 155, 5},
                                                     {5, 167},
                                                     {71, 167, 3},
                                                     {5, 179, 3},
                                                     {71, 179, 3},
                                                     {5, 191, 3},
                                                     {71, 191, 3},
                                                     {5, 203, 5}}};

// The lengths of one circuit's triangles in pixels.
struct TriangleLengths {
  float u;  // voltage pointer
  float ir;
  float ix;  // IL or Ic
  float ig;
  float g;
  float b;
  float y;
};

TriangleLengths triangle_lengths(const ParallelCircuitValues& v, const CircuitSettings& circuit, float current_scale) {
  const float conductance = conductance_scale(v.y);
  return {.u = stored_value(circuit.voltage / 1.5),
          .ir = stored_value(current_scale * double{v.ir}),
          .ix = stored_value(current_scale * double{v.ix}),
          .ig = stored_value(current_scale * double{v.iges}),
          .g = stored_value(conductance * double{v.g}),
          .b = stored_value(conductance * double{v.b}),
          .y = stored_value(conductance * double{v.y})};
}

// The BL or Bc label stands right of the susceptance side. With G above 1.3 mS at kY = 80000 that would put it
// past x = 440, over the formula panel, which no clear reaches; it is kept inside the phasor area instead (its
// two glyphs in the label font end 10 pixels right of where it starts).
double susceptance_label_x(float g) {
  constexpr double last_x = 430;
  return std::min(g + 325.0, last_x);
}

void draw_parallel_headings(Program& program, int heading_y, int triangles_y) {
  draw_phasor_headings(program, heading_y, triangles_y, {165, &ColourRoles::red_colour, "Stromdreieck"},
                       {325, &ColourRoles::green_colour, "Leitwertdreieck"});
}

// Circuit 1's triangles open downward: Iges lags U, its angles run from chi to a full turn.
void draw_parallel_rl_phasors(Program& program, const ParallelCircuitValues& v, const CircuitSettings& circuit) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  draw_parallel_headings(program, 18, 30);
  p.fill_box({127, 42}, {440, 239}, c.background_colour);
  // The Iges label starts left of the area (from x = 124) when IR is small, and would leave its old copies there.
  p.fill_box({123, 42}, {126, 139}, c.background_colour);
  // A G side of 120 pixels ends at x = 440, and its arrowhead and the one of BL reach two pixels further.
  p.fill_box({441, 42}, {442, 239}, c.background_colour);
  const TriangleLengths len = triangle_lengths(v, circuit, parallel_rl_current_scale(v.iges));
  const double full_turn = two_pi_value;

  draw_angle_arc(p, 155, 60, c.highlight_colour, v.angle, full_turn);
  draw_pointer(p, 155, 59, c.blue_colour, 0, len.u);
  draw_pointer(p, 155, 60, c.red_colour, 0, len.ir);
  draw_pointer_from_pen(p, c.red_colour, 270, len.ix);
  draw_pointer(p, 155, 60, c.red_colour, v.angle_degrees, len.ig);
  draw_label_above_panel(p, len.ir + 123.0, len.ix + 53.0, c.red_colour, "Iges", circuit_1_values_panel);
  draw_label(p, len.ir / 1.3 + 155, 50, c.red_colour, "IR");
  draw_label(p, len.ir + 160.0, len.ix + 50.0, c.red_colour, "IL");
  draw_label(p, len.u + 152.0, 48, c.blue_colour, "U");

  draw_angle_arc(p, 320, 60, c.highlight_colour, v.angle, full_turn);
  draw_pointer(p, 320, 60, c.brown_colour, 0, len.g);
  draw_pointer_from_pen(p, c.green_colour, 270, len.b);
  draw_pointer(p, 320, 60, c.light_green_colour, v.angle_degrees, len.y);
  draw_label(p, len.g / 1.5 + 320, 50, c.brown_colour, "G");
  draw_label(p, susceptance_label_x(len.g), len.b + 50.0, c.green_colour, "BL");
  draw_label(p, len.g + 301.0, len.b + 55.0, c.light_green_colour, "YL");
}

// Circuit 2's triangles open upward: Iges leads U.
void draw_parallel_rc_phasors(Program& program, const ParallelCircuitValues& v, const CircuitSettings& circuit) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.fill_box({140, 270}, {440, 462}, c.background_colour);
  // Down to just above the values panel, whose "C = …nF" reaches x 132 and is drawn before this at entry and
  // after the guide.
  p.fill_box({130, 270}, {150, 364}, c.background_colour);
  // The Iges label starts left of that when IR is small (from x = 126), and would leave its old copies there.
  p.fill_box({125, 270}, {129, 364}, c.background_colour);
  // An Ic side of up to 168 pixels rises to y = 241, above the area, where the headings stand: that strip is
  // cleared as well, before the headings are drawn again.
  p.fill_box({130, 241}, {440, 269}, c.background_colour);
  // The arrowheads of a 120-pixel G side and of Bc reach two pixels right of the area.
  p.fill_box({441, 270}, {442, 462}, c.background_colour);
  draw_parallel_headings(program, 242, 255);
  const TriangleLengths len = triangle_lengths(v, circuit, parallel_rc_current_scale(v.iges));

  draw_angle_arc(p, 155, 409, c.highlight_colour, 0, v.angle);
  draw_pointer(p, 155, 410, c.blue_colour, 0, len.u);
  draw_pointer(p, 155, 409, c.red_colour, 0, len.ir);
  draw_pointer_from_pen(p, c.red_colour, 90, len.ix);
  draw_pointer(p, 155, 409, c.red_colour, v.angle_degrees, len.ig);
  draw_label_above_panel(p, len.ir + 123.0, 409.0 - len.ix, c.red_colour, "Iges", circuit_2_values_panel);
  draw_label(p, len.ir / 1.3 + 155, 412, c.red_colour, "IR");
  draw_label(p, len.ir + 160.0, 420.0 - len.ix, c.red_colour, "Ic");
  draw_label(p, len.u + 142.0, 414, c.blue_colour, "U");

  draw_angle_arc(p, 320, 409, c.highlight_colour, 0, v.angle);
  draw_pointer(p, 320, 409, c.brown_colour, 0, len.g);
  draw_pointer_from_pen(p, c.green_colour, 90, len.b);
  draw_pointer(p, 320, 409, c.light_green_colour, v.angle_degrees, len.y);
  draw_label(p, len.g / 1.5 + 320, 412, c.brown_colour, "G");
  draw_label(p, susceptance_label_x(len.g), 420.0 - len.b, c.green_colour, "Bc");
  draw_label(p, len.g + 301.0, 409.0 - len.b, c.light_green_colour, "Yc");
}

// The eleven texts of a values panel; the names of the reactive branch end in its letter ("L" or "c").
std::array<std::string, 11> parallel_value_texts(const ParallelCircuitValues& v, const CircuitSettings& circuit,
                                                 std::string_view branch, std::string part_text,
                                                 std::string phase_text) {
  const std::string b(branch);
  return {
      "f = " + format_using("#.##", circuit.frequency / 1000.0) + "kHz;",
      std::move(part_text),
      "U = " + format_using("###", circuit.voltage) + "V;",
      "Iges=" + format_using("####", 1000.0 * v.iges) + "mA",
      "R = " + format_using("#.##", circuit.resistance / 1000.0) + "kΩ;",
      "G =" + format_using("#.###", 1000.0 * v.g) + "mS",
      "X" + b + "=" + format_using("##.##", v.x / 1000.0) + "kΩ;",
      "B" + b + "=" + format_using("##.###", 1000.0 * v.b) + "mS",
      "Z" + b + "=" + format_using("##.##", v.z / 1000.0) + "kΩ;",
      "Y" + b + "=" + format_using("##.###", 1000.0 * v.y) + "mS",
      std::move(phase_text),
  };
}

// A reactance of 10 kΩ or more fills its format and inks up to x 71, where the susceptance would begin. The
// susceptance is then below 0.1 mS and shows a blank before its digits, so two columns further right it still
// ends left of x 140.
std::array<TextPlace, 11> places_for(const std::array<std::string, 11>& texts) {
  constexpr std::size_t reactance = 6;
  constexpr std::size_t susceptance = 7;
  constexpr std::size_t first_digit = 3;  // after "XL=" or "Xc="
  std::array<TextPlace, 11> places = value_places;
  if (texts[reactance][first_digit] != ' ') places[susceptance].x += 2;
  return places;
}

// The sign rule of this page: phi is positive for R-L, negative for R-C, where U lags Iges.
void show_parallel_rl_values(Program& program, const ParallelCircuitValues& v, const CircuitSettings& circuit,
                             float inductance) {
  const auto texts = parallel_value_texts(v, circuit, "L", "L = " + format_using("###", 1000.0 * inductance) + "mH",
                                          "phi= +" + format_using("##.#", 360.0 - v.angle_degrees) + "°");
  show_values_panel(program, circuit_1_values_panel, places_for(texts), texts);
}

constexpr CircuitDrawing<ParallelCircuitValues> parallel_rl{
    draw_parallel_rl_circuit, draw_parallel_rl_formulas, compute_parallel_rl,
    draw_parallel_rl_phasors, show_parallel_rl_values};

void show_parallel_rc_values(Program& program, const ParallelCircuitValues& v, const CircuitSettings& circuit,
                             float capacitance) {
  const auto texts = parallel_value_texts(v, circuit, "c", "C = " + format_using("###", 1e9 * capacitance) + "nF",
                                          "phi= -" + format_using("###.#", v.angle_degrees) + "°");
  show_values_panel(program, circuit_2_values_panel, places_for(texts), texts);
}

constexpr CircuitDrawing<ParallelCircuitValues> parallel_rc{
    draw_parallel_rc_circuit, draw_parallel_rc_formulas, compute_parallel_rc,
    draw_parallel_rc_phasors, show_parallel_rc_values};

// What both circuits derive alike from their reactance.
ParallelCircuitValues parallel_values(const CircuitSettings& circuit, float reactance) {
  ParallelCircuitValues v;
  v.x = reactance;
  v.b = stored_value(1.0 / v.x);
  v.g = stored_value(1.0 / circuit.resistance);
  v.y = stored_value(std::sqrt(double{v.g} * v.g + double{v.b} * v.b));
  v.z = stored_value(1.0 / v.y);
  v.iges = stored_value(circuit.voltage / double{v.z});
  v.ir = stored_value(circuit.voltage / double{circuit.resistance});
  v.ix = stored_value(circuit.voltage / double{v.x});
  return v;
}

}  // namespace

ParallelCircuitValues compute_parallel_rl(const CircuitSettings& circuit, float inductance) {
  ParallelCircuitValues v = parallel_values(circuit, stored_value(two_pi_value * circuit.frequency * inductance));
  v.angle = stored_value(two_pi_value - std::atan(circuit.resistance / double{v.x}));
  v.angle_degrees = stored_value(in_degrees(v.angle));
  return v;
}

ParallelCircuitValues compute_parallel_rc(const CircuitSettings& circuit, float capacitance) {
  ParallelCircuitValues v =
      parallel_values(circuit, stored_value(1.0 / (two_pi_value * circuit.frequency * capacitance)));
  v.angle = stored_value(std::atan(circuit.resistance / double{v.x}));
  v.angle_degrees = stored_value(in_degrees(v.angle));
  return v;
}

float parallel_rl_current_scale(float iges) {
  return pick_scale(iges, {rl_current_bounds, current_scales, BoundRule::below});
}
float parallel_rc_current_scale(float iges) {
  return pick_scale(iges, {rc_current_bounds, current_scales, BoundRule::below});
}
float conductance_scale(float y) { return pick_scale(y, {conductance_bounds, conductance_scales, BoundRule::at_most}); }

void run_parallel_topic(Program& program) {
  using Drawing = CircuitPageDrawing<ParallelCircuitValues, ParallelCircuitValues>;
  run_circuit_page(program, Drawing{CircuitTopic::parallel, parallel_title, parallel_rl, parallel_rc});
}

}  // namespace volt
