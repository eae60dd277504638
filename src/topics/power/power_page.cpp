/*
 * Runs an interactive page that derives a power curve and a power triangle from one voltage and
 * one current, and repaints them as keys change the values. run_power_topic draws the fixed texts
 * once and then hands power_cycle to the topic cycle as the work of one pass. The key operations
 * write to program.signals and page.settings, and a pass reads its values from there. Within a
 * pass the triangle step has to come before the curves and the results, because it stores
 * page.triangle, from which the mean line takes s and the results take delta.
 */
#include "topics/power/power_page.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/format/format.h"
#include "platform/text/cp437.h"
#include "shell/placed_text.h"
#include "shell/pointers.h"
#include "shell/sine_graph.h"
#include "shell/topic_frame.h"

namespace volt {

namespace {

// The zero lines repeat the middle y given to the two graph grids (39, 120, 201 and 259, 340,
// 421), and the triangle's centre is level with the lower one. Moving a graph means changing these
// constants, the grid calls and the erase boxes together.
constexpr double upper_zero_y = 120;
constexpr double lower_zero_y = 340;
constexpr double triangle_x = 90;
constexpr double triangle_y = 340;
// p(t) in pixels is su * si * 1.25 / 100, so that 80 x 80 pixels of u and i give 80 pixels of power.
constexpr double power_curve_scale = 1.25 / 100;

constexpr std::string_view title = ">>>>  Wechselstromleistungen: Wirkleistung - Blindleistung - Scheinleistung  <<<<";

constexpr std::array<PlacedText, 2> notes = {{
    {50, 18, TextFont::label,
     "Merke: Die Wechselstromleistung ist in jedem Augenblick das Produkt aus Spannung * Strom."},
    {91, 27, TextFont::label, "Dabei ist die Wirkleistung immer das arithmetische Mittel der Wechselstromleistung."},
}};

// Drawn without blank columns between the glyphs, so that both columns fit the box.
constexpr std::array<PlacedText, 6> formulas = {{
    {207, 212, TextFont::label, "Scheinleistung  S = U * I          in VA"},
    {207, 227, TextFont::label, "Wirkleistung     P = S * cos(phiS) in W"},
    {207, 242, TextFont::label, "Blindleistung    Q = S * sin(phiS) in var"},
    {435, 212, TextFont::label, "Es gilt auch:            S =  P² + Q²"},
    {435, 227, TextFont::label, "Wirkleistungsfaktor   cos(phi) = P/S"},
    {435, 242, TextFont::label, "Blindleistungsfaktor  sin(phi) = Q/S"},
}};
constexpr Spacing formula_spacing = Spacing::none;
// In the blanks after "S =": a short stroke down, a long one up, and the bar over "P² + Q²".
constexpr double root_sign_x = 559;
constexpr double root_sign_y = 214;
// At 10 degrees D6 drops about 6 pixels and at 75 degrees R10 climbs about 10, so the bar runs
// about 4 pixels above the starting y of 214, still inside the box that begins at y = 209. The
// closing TA0 leaves later macros unrotated.
constexpr std::string_view root_sign = "C=TA10D6TA75R10TA0R35";

// The power scale: 8 pixels are 1 W; +Q and -Q in their own colour.
constexpr std::array<ColouredText, 14> lower_scale_labels = {{
    {177, 257, TextFont::label, &ColourRoles::drawing_colour, "10"},
    {171, 265, TextFont::label, &ColourRoles::magenta_colour, "+Q"},
    {183, 273, TextFont::label, &ColourRoles::drawing_colour, "8"},
    {183, 289, TextFont::label, &ColourRoles::drawing_colour, "6"},
    {183, 305, TextFont::label, &ColourRoles::drawing_colour, "4"},
    {183, 321, TextFont::label, &ColourRoles::drawing_colour, "2"},
    {183, 337, TextFont::label, &ColourRoles::drawing_colour, "0"},
    {176, 353, TextFont::label, &ColourRoles::drawing_colour, "-2"},
    {176, 369, TextFont::label, &ColourRoles::drawing_colour, "-4"},
    {176, 385, TextFont::label, &ColourRoles::drawing_colour, "-6"},
    {176, 401, TextFont::label, &ColourRoles::drawing_colour, "-8"},
    {171, 409, TextFont::label, &ColourRoles::magenta_colour, "-Q"},
    {171, 417, TextFont::label, &ColourRoles::drawing_colour, "-10"},
    {605, 340, TextFont::heading, &ColourRoles::drawing_colour, "┼ t"},
}};

void draw_power_frame(Program& program) { draw_topic_frame(program); }

// Painted once, before the first pass. It survives the passes because the erase box of the upper
// graph ends at y = 202 and that of the lower one starts at y = 259, while this box covers y = 209
// to 253.
void draw_formula_box(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.fill_box({200, 209}, {617, 253}, c.value_box_colour);
  for (const PlacedText& t : formulas) p.draw_text({t.x, t.y}, c.drawing_colour, t.font, t.text, formula_spacing);
  move_pen(p, root_sign_x, root_sign_y);
  p.draw_macro(root_sign, {static_cast<double>(c.drawing_colour)});
  // The root sign consists of pen strokes and is missing from the line's text, so the area of that
  // line gets its full wording here.
  p.read_as({435, 209}, {617, 224}, "Es gilt auch: S gleich Wurzel aus P Quadrat plus Q Quadrat");
}

void draw_power_texts(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({40, 2}, c.blue_colour, TextFont::heading, title);
  draw_texts_at(p, c.highlight_colour, notes);
  draw_formula_box(program);
  p.draw_text({5, 244}, c.text_colour, TextFont::label, "Zeigerbild = Leistungsdreieck:");
  p.draw_line({5, 253}, {180, 253}, c.text_colour);
}

void draw_power_upper_graph(Program& program, const PowerPage& page) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.set_colour(c.drawing_colour);
  p.fill_box({190, 38}, {630, 202}, c.background_colour);
  draw_quantities_graph_grid(program, 39, 120, 201);
  draw_quantities_scale_labels(program);
  draw_quantities_degree_labels(program, page.settings.frequency);
  p.set_colour(c.text_colour);
}

// The scale numbers and the Q marks stand left of the erased box, which starts at x = 190. They
// are the same in each pass and are simply painted over themselves.
void draw_power_lower_graph(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.set_colour(c.drawing_colour);
  p.fill_box({190, 259}, {630, 421}, c.background_colour);
  draw_quantities_graph_grid(program, 259, 340, 421);
  draw_coloured_texts(p, c, lower_scale_labels);
  p.set_colour(c.text_colour);
}

void show_power_signal_values(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const SignalSelection& s = program.signals;
  // Erased first, because a new value may be shorter than the old one and would leave the end of
  // the old text standing.
  p.fill_box({10, 210}, {180, 235}, c.background_colour);
  p.draw_text({30, 212}, c.blue_colour, TextFont::label, amplitude_text("U=", s.voltage_amplitude, "V"));
  p.draw_text({10, 224}, c.blue_colour, TextFont::label, phase_text("phi(U)=", s.voltage_phase));
  p.draw_text({115, 212}, c.red_colour, TextFont::label, amplitude_text("I=", s.current_amplitude, "mA"));
  p.draw_text({105, 227}, c.red_colour, TextFont::label, phase_text("phi(I)=", s.current_phase));
}

// P and Q get no arrowheads; a negative length draws the other way.
void draw_plain_pointer(Platform& p, int colour, int degrees, float length) {
  // The macro draws from wherever the pen is, so the pen goes to the triangle's centre first. The
  // three = signs then take the angle, the colour and the length, in that order.
  move_pen(p, triangle_x, triangle_y);
  p.draw_macro("TA=C=R=", {static_cast<double>(degrees), static_cast<double>(colour), length});
}

void draw_apparent_pointer(Platform& p, int colour, const PowerTriangle& t) {
  const ArrowheadAngles head = power_arrowhead_angles(t.delta);
  const double c = colour;
  move_pen(p, triangle_x, triangle_y);
  p.draw_macro("TA=C=R=", {t.delta, c, t.s});
  // The first macro leaves the pen at the tip. N brings it back there after each stroke, so both
  // 6-pixel strokes start at the tip, each turned by its own angle.
  p.draw_macro("TA=C=NL6TA=C=NL6", {head.upper, c, head.lower, c});
}

void draw_power_triangle(Program& program, PowerPage& page) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // The box must end at x = 170: the lower graph has already been drawn in this pass, and its
  // leftmost scale labels start at x = 171.
  p.fill_box({10, 259}, {170, 421}, c.background_colour);
  draw_phasor_circle(program, triangle_y);
  p.draw_circle({triangle_x, triangle_y}, 0, 0);

  page.triangle = compute_power_triangle(program.signals);
  const PowerTriangle& t = page.triangle;
  // P counts to the right and Q upwards, so q is subtracted on a screen whose y grows downwards.
  // With p = 40 and q = 69 the tip lies at (130, 271); with q = -69 it lies at (130, 409), below
  // the axis.
  const double tip_x = t.p + triangle_x;
  const double tip_y = triangle_y - t.q;
  draw_apparent_pointer(p, c.green_colour, t);
  // Both P and Q start at the centre, so the two dotted lines complete the rectangle from the ends
  // of their pointers to the tip of S.
  p.draw_line({triangle_x, tip_y}, {tip_x, tip_y}, c.circle_colour, dotted_line);
  draw_plain_pointer(p, c.brown_colour, 0, t.p);
  p.draw_line({tip_x, triangle_y}, {tip_x, tip_y}, c.circle_colour, dotted_line);
  draw_plain_pointer(p, c.magenta_colour, 90, t.q);
  // The rotation goes back to 0, where the shared pointers leave it too.
  p.draw_macro("TA0");
}

// The offset from the zero line of a curve, the values read as they are at that point.
float curve_offset(double amplitude, double phase, const PowerPage& page, double b) {
  // With a zero line of 0 the shared curve function gives the bare offset, which can be multiplied
  // and also placed in either graph.
  return stored_value(quantities_curve_y(0, amplitude, phase, page.settings.frequency, b));
}

void trace_power_topic_curves(Program& program, const PowerPage& page) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const SignalSelection& s = program.signals;
  for (int i = 0; i < quantities_curve_point_count; ++i) {
    // Taken from the index instead of being summed up, so that rounding errors do not build up
    // along the curve.
    const double b = i * quantities_curve_b_step;
    const double x = quantities_curve_x(b);
    const float si = curve_offset(s.current_amplitude, s.current_phase, page, b);
    const float su = curve_offset(s.voltage_amplitude, s.voltage_phase, page, b);
    // Offsets count downwards, but the product of two negative ones is positive, so the power is
    // subtracted from its zero line while u and i are added to theirs. For su = si = -80 it is
    // 6400 * 1.25 / 100 = 80, plotted at y = 260, level with the scale's 10 W; for opposite signs
    // it is -80, plotted at y = 420.
    const float power = stored_value(static_cast<double>(su) * si * power_curve_scale);
    p.set_pixel({x, upper_zero_y + si}, c.red_colour);
    p.set_pixel({x, upper_zero_y + su}, c.blue_colour);
    p.set_pixel({x, lower_zero_y - power}, c.green_colour);
    p.set_pixel({x, lower_zero_y + su}, c.blue_colour);
  }
  // Drawn after the loop, so that the curves do not break up the mean line.
  const double mean_y = lower_zero_y - mean_power_height(s, page.triangle.s);
  p.draw_line({191, mean_y}, {629, mean_y}, c.brown_colour);
}

void show_power_results(Program& program, const PowerPage& page) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const PowerResults r = compute_power_results(program.signals, page.triangle.delta);
  p.fill_box({50, 427}, {150, 437}, c.background_colour);
  p.draw_result_text({50, 427}, c.drawing_colour, TextFont::label, {"phi(S)=", format_number(r.phi_s) + "°"});
  // The lines start at x = 210 but the erasing starts at x = 270, since their beginnings are fixed
  // text that is painted over itself.
  p.fill_box({270, 427}, {635, 461}, c.background_colour);
  p.draw_text({10, 439}, c.drawing_colour, TextFont::label, "Werte aus der Darstellung: ->");

  // Both strings are shared by the lines below, so that S and the angle read the same wherever
  // they appear.
  const std::string s = format_using("##.#", r.sva);
  const std::string g = format_number(r.phi_s);
  // Each line's formula stays in view; all it works out from the set values is covered.
  p.draw_result_text({210, 427}, c.green_colour, TextFont::label,
                     {"S = U * I = ", format_using("##.#", r.ueff) + "V * " + format_using("##.#", r.ieff) + "mA = " +
                                          s + "VA"});
  p.draw_result_text({210, 439}, c.brown_colour, TextFont::label,
                     {"P = S * cos(phiS) = ", s + "VA * cos" + g + "° = " + s + "VA * " +
                                                  format_using("##.##", r.cos_delta) + " = " +
                         format_using("##.##", r.p) + "W"});
  p.draw_result_text({210, 451}, c.magenta_colour, TextFont::label,
                     {"Q = S * sin(phiS) = ", s + "VA * sin" + g + "° = " + s + "VA * " +
                                                  format_using("##.##", r.sin_delta) + " = " +
                         format_using("##.##", r.q) + "var"});
}

// The working values have to match the signal selected here, the voltage. With 60 and 0 degrees
// the difference is 60 degrees, so the page opens with P at half of S.
void set_start_values(SignalSelection& s) {
  s.selected_signal = SignalSelection::voltage;
  s.voltage_amplitude = 80;
  s.current_amplitude = 80;
  s.voltage_phase = 60;
  s.current_phase = 0;
  s.working_amplitude = s.voltage_amplitude;
  s.working_phase = s.voltage_phase;
}

// The lambdas outlive this function. Capturing the local references s and v by reference binds to
// the objects behind them, so program and page must live as long as the keys.
void bind_power_keys(TopicKeys& keys, Program& program, PowerPage& page) {
  SignalSelection& s = program.signals;
  SignalSteps& v = page.settings;
  keys.bind(TrapKey::f5, [&v] { frequency_down(v); });
  keys.bind(TrapKey::f6, [&v] { frequency_up(v); });
  keys.bind(TrapKey::up, [&s, &v] { amplitude_up(s, v); });
  keys.bind(TrapKey::left, [&s, &v] { phase_left(s, v); });
  keys.bind(TrapKey::right, [&s] { power_phase_right(s); });
  keys.bind(TrapKey::down, [&s, &v] { amplitude_down(s, v); });
  keys.bind(TrapKey::f12, [&program] { freeze_for_print(program); });
}

}  // namespace

// Each graph is erased and redrawn before the curves go into it; a later erase would remove them.
void power_cycle(Program& program, PowerPage& page) {
  draw_power_upper_graph(program, page);
  draw_power_lower_graph(program);
  draw_upper_phasors(program);
  show_power_signal_values(program);
  draw_power_triangle(program, page);
  trace_power_topic_curves(program, page);
  show_power_results(program, page);
}

void run_power_topic(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // Declared before the keys and therefore destroyed after them, since the bound operations refer
  // to its settings.
  PowerPage page;
  // The operations are bound once for the whole visit; they stay the same from pass to pass.
  TopicKeys keys(p);
  bind_power_keys(keys, program, page);
  // program.signals is shared beyond this page, so values set elsewhere are overwritten on entry.
  set_start_values(program.signals);

  p.set_colour(c.drawing_colour, c.background_colour);
  p.clear_screen();
  draw_power_frame(program);
  draw_power_texts(program);
  draw_quantities_key_legend(program);
  run_topic_cycle(
      p, [&] { power_cycle(program, page); },
      [&](std::string_view key) {
        // A key other than u or i selects nothing but still leads to a new pass.
        if (key == "u") select_voltage(program.signals);
        if (key == "i") select_current(program.signals);
        return CycleStep::next_pass;
      });
}

}  // namespace volt
