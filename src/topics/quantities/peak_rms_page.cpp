/*
 * Runs a two-part teaching screen: the upper half plots a sine voltage with its peaks and a
 * movable time marker, the lower half squares a second sine into a power curve to reach the rms
 * value. run_peak_rms_page sets the start values, paints the frame, the lower half and the key
 * legend, then hands a draw step and a key step to run_topic_cycle. The trapped arrow keys change
 * only the amplitudes in program.signals or the local PeakTimeMarker; the next pass reads these
 * and repaints the selected half. In both halves the graph comes first, because it clears its own
 * field, and the numeric values come last.
 */
#include "topics/quantities/peak_rms_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/format/format.h"
#include "platform/text/cp437.h"
#include "shell/placed_text.h"
#include "shell/sine_graph.h"
#include "shell/topic_frame.h"
#include "topics/quantities/quantities_frame.h"

namespace volt {

namespace {

constexpr float amplitude_at_entry = 100;
constexpr float amplitude_limit = 100;
constexpr float amplitude_step = 1;
// The marker may run 6 degrees past a full period: 366 puts it at x = 366 / 1.5 + 20 = 264, still
// inside the strip up to x 265 that show_peak_values wipes below the graph.
constexpr float time_angle_limit = 366;
// The page keeps f at 1: one period (1 ms) per 360 degrees of the time axis, 240 pixels.
constexpr double frequency_factor = 1;
// No key shifts either voltage on this page.
constexpr double section_1_phase = 0;
constexpr double section_2_phase = 0;
// 80 pixels are full scale (amplitude_units_per_pixel): 100 V in section 1, 1.00 V (100 hundredths) in section 2.

constexpr int graph_left = 20;
constexpr int graph_right = 460;
// In both sections the zero line lies 81 pixels from top and bottom. A full-scale curve of 80
// pixels therefore peaks here at y 40 and 200 and leaves the box lines at 39 and 201 untouched.
constexpr int section_1_top = 39, section_1_bottom = 201, section_1_zero = 120;
constexpr int section_2_top = 259, section_2_bottom = 421, section_2_zero = 340;

// Curves are traced over b = 0 ... 660 degrees in steps of 0.5.
constexpr int curve_half_degrees = 1320;

// The values are those of SignalSelection, so that selected_signal can be cast straight to a
// section.
enum class Section { peak_values = SignalSelection::voltage, rms_value = SignalSelection::current };

// The sine of a curve at time parameter b (degrees), for a phase in degrees.
double curve_sine(double phase, double b) {
  // Dividing the phase by the factor first leaves factor * b + phase, so the factor stretches time
  // without scaling the phase. It must not be 0. With factor 1, phase 0 and b = 90 the result is
  // 1.
  return std::sin(radians(frequency_factor * (phase / frequency_factor + b)));
}

// Calls plot(x, b) for every point of a curve.
template <class Plot>
void for_each_curve_point(Plot&& plot) {
  // An integer counter keeps rounding errors from building up and meets the end point: n = 1320
  // gives b = 660 and x = 660 / 1.5 + 20 = 460, the right edge. At full scale y changes by at most
  // about 0.7 pixel from point to point, so the curves show no gaps.
  for (int n = 0; n <= curve_half_degrees; ++n) {
    const double b = n * 0.5;
    plot(b / 1.5 + graph_left, b);
  }
}

// The box, the zero line and the dotted grid of one section's graph, on a cleared field.
void draw_graph_grid(Program& program, int top, int bottom, int zero) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  // The fill has to come first: it wipes the former curves, level lines and marker inside the box,
  // so a redraw needs no separate erasing there.
  p.fill_box({graph_left, top}, {graph_right, bottom}, program.colours.background_colour);
  p.draw_box({graph_left, top}, {graph_right, bottom}, colour);
  p.draw_line({graph_left, zero}, {graph_right, zero}, colour);
  // The rows are 8 pixels apart, a tenth of full scale. In section 1 they run from y 48 to 192,
  // and one of them falls on the zero line at 120.
  for (int y = top + 9; y <= bottom - 9; y += 8) p.draw_line({graph_left, y}, {graph_right, y}, colour, dotted_line);
  // Columns every 20 pixels stand for 30 degrees each, from x 40 to 440.
  for (int x = graph_left + 20; x <= graph_right - 20; x += 20) p.draw_line({x, top}, {x, bottom}, colour, dotted_line);
}

// The section number in its little box at the top left of the section.
void draw_section_number(Program& program, int y, std::string_view number) {
  Platform& p = program.platform;
  const int colour = program.colours.text_colour;
  p.draw_box({2, y - 2}, {16, y + 12}, colour);
  p.draw_text({7, y}, colour, TextFont::heading, number);
}

// Gives a solid rectangle, since outline and inside take the same colour. It covers what lies
// there, so the text of the box has to be drawn afterwards.
void draw_value_box(Program& program, int x1, int y1, int x2, int y2) {
  Platform& p = program.platform;
  const int colour = program.colours.value_box_colour;
  p.draw_box({x1, y1}, {x2, y2}, colour);
  p.fill_box({x1 + 1, y1 + 1}, {x2 - 1, y2 - 1}, colour);
}

std::string volts(std::string_view format, double value) { return format_using(format, value) + "V"; }

// --- section 1: peak, peak-to-peak and instantaneous values ---

constexpr std::array<PlacedText, 15> peak_graph_labels = {{
    {2, 37, TextFont::label, "100"},
    {8, 45, TextFont::heading, glyph::arrow_up},
    {5, 53, TextFont::label, "80"},
    {5, 69, TextFont::label, "60"},
    {5, 85, TextFont::label, "40"},
    {5, 101, TextFont::label, "20"},
    {11, 117, TextFont::label, "0"},
    {417, 121, TextFont::heading, "┼ t/ms"},
    {22, 122, TextFont::label, "0"},
    {75, 122, TextFont::label, "0,25"},
    {136, 122, TextFont::label, "0,5"},
    {194, 122, TextFont::label, "0,75"},
    {254, 122, TextFont::label, "1,0"},
    {313, 122, TextFont::label, "1,25"},
    {375, 122, TextFont::label, "1,5"},
}};

constexpr std::array<PlacedText, 14> peak_explanation = {{
    // Two columns left of the others, so that its last "t" keeps a blank column before the frame at x 639.
    {463, 19, TextFont::body, "Scheitelwert oder Maximalwert"},
    {465, 33, TextFont::body, "Der größte Augenblickswert"},
    {465, 45, TextFont::body, "einer Wechselspannung heißt"},
    {465, 57, TextFont::body, "Scheitelwert oder Amplitude:"},
    {485, 70, TextFont::body, "+û oder +Umax und"},
    {485, 83, TextFont::body, "-û oder -Umax ."},
    {465, 101, TextFont::body, "Die Summe der Scheitelwerte"},
    {465, 114, TextFont::body, "ist der Spitze-Spitze-Wert"},
    {465, 127, TextFont::body, "Uss oder Upp. Ein Oszilloskop"},
    {465, 140, TextFont::body, "zeigt ihn unmittelbar an."},
    {465, 158, TextFont::body, "Der Momentanwert u(t) ist die"},
    {465, 171, TextFont::body, "Spannung zum Zeitpunkt t. Er"},
    {465, 184, TextFont::body, "wird mit der Formel im Kasten"},
    {465, 197, TextFont::body, "links unten berechnet."},
}};

void draw_peak_graph(Program& program) {
  program.platform.set_colour(program.colours.drawing_colour);
  draw_graph_grid(program, section_1_top, section_1_bottom, section_1_zero);
  draw_texts_at(program.platform, program.colours.drawing_colour, peak_graph_labels);
}

void trace_peak_curve(Program& program) {
  Platform& p = program.platform;
  const double amplitude_px = program.signals.voltage_amplitude / amplitude_units_per_pixel;
  const int colour = program.colours.blue_colour;
  for_each_curve_point([&](double x, double b) {
    // Screen y grows downwards, so the sine is subtracted: 100 V at b = 90 gives y = 120 - 80 = 40
    // at x 80.
    p.set_pixel({x, section_1_zero - amplitude_px * curve_sine(section_1_phase, b)}, colour);
  });
}

// Arrows from the zero line to the positive peak (90 degrees), to the negative peak (270 degrees), and a double
// arrow with a line at the negative-peak level for the peak-to-peak value.
void draw_peak_arrows(Program& program) {
  Platform& p = program.platform;
  const double length = program.signals.voltage_amplitude / amplitude_units_per_pixel;
  // A double because it shares the macro's value list with the length.
  const double colour = program.colours.blue_colour;
  // Each macro names its colour: the macro colour is the platform's, and others may set it in between.
  const auto arrow = [&](std::string_view start, std::string_view moves) {
    // The values fill the = signs in order, so C= must stay ahead of the length: in
    // C=BM80,120TA0U= the colour goes to C and the length to U.
    p.draw_macro(std::string("C=BM") + std::string(start) + std::string(moves), {colour, length});
  };
  // A line of the given length upwards, then two barbs from its tip. N brings the pen back to the
  // tip after each barb, and the last TA0 resets the turn for the moves that follow.
  constexpr std::string_view up_arrow = "TA0U=TA105NL7TA75NL7TA0";
  constexpr std::string_view down_arrow = "D=TA285NL7TA255NL7TA0";
  // The start points sit under the curve's peaks: 90 / 1.5 + 20 = 80 and 270 / 1.5 + 20 = 200. 320
  // is the positive peak one period later, at 450 degrees.
  arrow("80,120", up_arrow);
  arrow("200,120", down_arrow);
  arrow("320,120", up_arrow);
  // Shares its start with the up arrow before it, so the two together span the peak-to-peak
  // height. R120 then runs along the negative-peak level to x 440, where the curve has its next
  // trough at 630 degrees.
  arrow("320,120", std::string(down_arrow) + "NL2R120");
}

void draw_peak_text(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  draw_section_number(program, 20, "1");
  draw_texts_at(p, c.text_colour, peak_explanation);
  // The three underlines lie 11 pixels below the y of their row in peak_explanation: 19 and 30,
  // 114 and 125, 158 and 169. A row that moves needs its line moved with it.
  p.draw_line({464, 30}, {633, 30}, c.text_colour);
  p.draw_line({503, 125}, {612, 125}, c.text_colour);
  p.draw_line({487, 169}, {568, 169}, c.text_colour);
  // The box starts at x 266, one pixel right of the strip that show_peak_values wipes in rows 202
  // to 222, so the formula stays whole.
  draw_value_box(program, 266, 209, 460, 222);
  p.draw_text({270, 212}, c.drawing_colour, TextFont::label, "u(t) = û∙sin(wt)= û∙sin(2∙π∙t/T)");
}

// Writes the values that depend on the amplitude or the marker, after wiping their fields around
// the graph. It draws the marker line into the graph as well, and relies on draw_peak_graph having
// cleared the old one earlier in the pass.
void show_peak_values(Program& program, const PeakTimeMarker& marker) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // From x 20, where the marker's dotted line starts at the angle 0: its top dot would stay there.
  p.fill_box({20, 17}, {450, 38}, c.background_colour);
  p.fill_box({1, 202}, {265, 222}, c.background_colour);
  p.fill_box({1, 223}, {450, 236}, c.background_colour);
  // From the column after the "=", where a minus sign begins.
  p.fill_box({469, 212}, {638, 236}, c.background_colour);

  const double peak = program.signals.voltage_amplitude;
  // The instantaneous value leaves out the phase of u, which is 0 here anyway.
  const auto u = static_cast<float>(std::sin(radians(frequency_factor * marker.angle)) * peak);
  // Uses the same scale as the curve: the start angle of 45 degrees lies at x = 45 / 1.5 + 20 =
  // 50.
  const double marker_x = marker.angle / 1.5 + graph_left;
  // At the left edge the label would run off the screen.
  const double label_x = std::max(marker_x - 25, 2.0);

  p.draw_text({60, 25}, c.blue_colour, TextFont::body, "+û = " + volts("###", peak));
  p.draw_result_text({290, 25}, c.blue_colour, TextFont::body, {"Uss = ", volts("###", 2 * peak)});
  p.draw_text({180, 205}, c.blue_colour, TextFont::body, "-û = " + volts("###", peak));
  // Runs from y 38 to 223. Rows 39 to 201 were cleared with the graph and the others by the fills
  // above, so a moved marker leaves no trace.
  p.draw_line({marker_x, 38}, {marker_x, 223}, c.highlight_colour, dotted_line);
  // With 100 V and 45 degrees this is about 70.7 V. The formula at the right ends in the same u,
  // so the two readings cannot differ.
  p.draw_result_text({std::nearbyint(label_x), 223}, c.blue_colour, TextFont::body, {"u(t) =", volts("####.#", u)});
  const std::string time = format_using("#.##", marker.time_ms);
  // Placed from label_x and not from the marker, so the time keeps its 75 pixels of distance from
  // u(t) even where the left edge holds label_x at 2.
  p.draw_text({std::nearbyint(label_x + 75), 225}, c.highlight_colour, TextFont::label,
              " bei " + time + "ms  " + std::string(glyph::return_arrow) + format_number(marker.angle) + "°");
  p.draw_text({464, 212}, c.highlight_colour, TextFont::label,
              "= " + volts("###", peak) + "∙sin(2∙π∙" + time + "ms/1ms) =");
  p.draw_result_text({464, 226}, c.highlight_colour, TextFont::label, {"=", volts("####.#", u)});
}

// The order sets the layers: the curve needs the fresh grid beneath it, and the marker line, drawn
// last, lies over curve and arrows.
void draw_peak_section(Program& program, const PeakTimeMarker& marker) {
  draw_peak_graph(program);
  trace_peak_curve(program);
  draw_peak_arrows(program);
  draw_peak_text(program);
  show_peak_values(program, marker);
}

// --- section 2: the rms value from the power curve ---

constexpr std::array<PlacedText, 8> power_graph_labels = {{
    {4, 257, TextFont::label, "1,0"},
    {3, 273, TextFont::label, "0,8"},
    {3, 289, TextFont::label, "0,6"},
    {3, 305, TextFont::label, "0,4"},
    {3, 321, TextFont::label, "0,2"},
    {3, 337, TextFont::label, "0,0"},
    {8, 265, TextFont::heading, glyph::arrow_up},
    {439, 340, TextFont::heading, "┼ t"},
}};

constexpr std::array<PlacedText, 5> rms_explanation = {{
    {465, 239, TextFont::body, "Der Effektivwert ist der wirk-"},
    {465, 251, TextFont::body, "same Wert. Er wird hier aus"},
    {465, 263, TextFont::body, "der Leistungskurve hergeleitet."},
    {465, 345, TextFont::body, "Aus dem mittleren Leistungs-"},
    {465, 357, TextFont::body, "wert ergibt sich:"},
}};

// Each fraction is spread over three rows 7 pixels apart, with the dashes in the middle one. The
// rows 373, 380 and 387 belong together, as do 400, 407 and 414, and can only be moved as a group.
constexpr std::array<PlacedText, 6> rms_formulas = {{
    {572, 373, TextFont::label, "1"},
    {475, 380, TextFont::label, "Pmittel = Peff = -- ∙ Pmax"},
    {571, 387, TextFont::label, "2"},
    {484, 400, TextFont::label, "Ueff²    1    Umax²"},
    {485, 407, TextFont::label, "---- = -- ∙ -----"},
    {491, 414, TextFont::label, " R      2       R"},
}};

constexpr std::array<PlacedText, 3> rms_result = {{
    {470, 431, TextFont::label, "        Umax"},
    {470, 438, TextFont::label, "Ueff = ---- = 0,707 ∙ Umax"},
    {470, 445, TextFont::label, "         √2"},
}};

constexpr std::array<PlacedText, 3> rms_meaning = {{
    {5, 424, TextFont::body, "Für alle Leistungsberechnungen ist der Effektivwert von Bedeutung."},
    {5, 436, TextFont::body, "Er entspricht dem Wert einer Gleichspannung, die in einem Widerstand"},
    {5, 448, TextFont::body, "dieselbe Wärme erzeugt. Die 230 V des Netzes sind ein Effektivwert."},
}};

// The voltage is given in hundredths of a volt, so the power in watts is its square over 10000 (R = 1 Ω).
float peak_power(double hundredths) { return static_cast<float>(hundredths * hundredths / 10000); }

// The rms value in the scale of the voltage curve: 100 / √2 = 70.7 hundredths are 56.6 pixels,
// which gives y 283.4.
double rms_line_y(double hundredths) {
  return section_2_zero - (hundredths / std::numbers::sqrt2) / amplitude_units_per_pixel;
}

// Half the peak height of the power curve. An amplitude of 100 gives 40 pixels and so y 300, while
// the curve peaks 80 pixels up at y 260; an amplitude of 50 gives 10 pixels against 20.
double mean_power_line_y(double hundredths) {
  return section_2_zero - (hundredths * hundredths / amplitude_units_per_pixel) / 200;
}

void draw_power_graph(Program& program) {
  program.platform.set_colour(program.colours.drawing_colour);
  draw_graph_grid(program, section_2_top, section_2_bottom, section_2_zero);
  draw_texts_at(program.platform, program.colours.drawing_colour, power_graph_labels);
}

void trace_power_curves(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const double umax = program.signals.current_amplitude;
  const double amplitude_px = umax / amplitude_units_per_pixel;
  for_each_curve_point([&](double x, double b) {
    // d is negative above the zero line, as screen rows are. Squaring drops the sign, so both
    // half-waves give power above the line.
    const double d = -amplitude_px * curve_sine(section_2_phase, b);
    p.set_pixel({x, section_2_zero + d}, c.blue_colour);
    // At a full-scale crest d is 80 pixels, and 80 * 80 * 1.25 / 100 is 80 again, so 1 W reaches
    // as high as 1.00 V. At half the voltage d is 40 and the power a quarter, 20 pixels.
    p.set_pixel({x, section_2_zero - d * d * amplitude_units_per_pixel / 100}, c.green_colour);
  });
  // The two level lines go over the finished curves and stop one pixel inside the box, so its
  // sides keep their colour.
  const double rms_y = rms_line_y(umax);
  p.draw_line({graph_left + 1, rms_y}, {graph_right - 1, rms_y}, c.highlight_colour);
  const double mean_y = mean_power_line_y(umax);
  p.draw_line({graph_left + 1, mean_y}, {graph_right - 1, mean_y}, c.brown_colour);
}

void draw_rms_text(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  draw_section_number(program, 241, "2");
  draw_texts_at(p, c.text_colour, rms_explanation);
  p.draw_line({486, 250}, {553, 250}, c.text_colour);
  draw_texts_at(p, c.text_colour, rms_formulas);
  // The formula on screen consists of separate pieces in several rows; read_as gives their
  // rectangle one sentence in words.
  p.read_as({465, 372}, {638, 396}, "Pmittel gleich Peff gleich ein halb mal Pmax");
  p.read_as({465, 399}, {638, 423}, "Ueff Quadrat durch R gleich ein halb mal Umax Quadrat durch R");
  draw_value_box(program, 465, 427, 635, 457);
  draw_texts_at(p, c.drawing_colour, rms_result);
  p.read_as({465, 427}, {635, 457}, "Ueff gleich Umax durch Wurzel aus 2 gleich 0,707 mal Umax");
  draw_texts_at(p, c.text_colour, rms_meaning);
}

void show_rms_values(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // Down to the graph's top line: the dotted line to the mean power starts in the rows above it.
  p.fill_box({25, 241}, {460, 258}, c.background_colour);
  // The Ueff text follows the rms line, from y 277 at full amplitude down to 334 at amplitude 0.
  // The wiped rows have to include both ends.
  p.fill_box({465, 275}, {638, 344}, c.background_colour);

  const double umax = program.signals.current_amplitude;
  const float power = peak_power(umax);
  p.draw_text({60, 245}, c.blue_colour, TextFont::body, "+û = " + volts("#.##", umax / 100));
  p.draw_result_text({165, 245}, c.green_colour, TextFont::body, {"Pmax = ", format_using("#.##", power) + "W"});
  p.draw_result_text({320, 245}, c.brown_colour, TextFont::body,
                     {"Peff = Pmittel =", format_using("#.##", power / 2) + "W"});
  // Ties the Peff text to its level line, whose height changes with the amplitude. The stretch
  // inside the graph is wiped only by draw_power_graph, which therefore has to run earlier in the
  // pass.
  p.draw_line({375, 254}, {390, mean_power_line_y(umax)}, c.brown_colour, dotted_line);
  const double rms_y = rms_line_y(umax);
  p.draw_text({467, std::nearbyint(rms_y - 3)}, c.highlight_colour, TextFont::label, glyph::small_arrow_left);
  p.draw_result_text({477, std::nearbyint(rms_y - 6)}, c.highlight_colour, TextFont::body,
                     {"Ueff = ", volts("#.###", umax / std::numbers::sqrt2 / 100)});
}

void draw_rms_section(Program& program) {
  draw_power_graph(program);
  trace_power_curves(program);
  draw_rms_text(program);
  show_rms_values(program);
}

// --- the footer ---

struct LegendKey {
  // The text in inside has an absolute position of its own, 2 pixels right of frame_x in each
  // entry of legend_arrow_keys, so moving a key means changing both.
  int frame_x;
  PlacedText inside;
};

constexpr std::array<PlacedText, 4> legend_texts = {{
    {5, 466, TextFont::heading, "Ändern:"},
    {134, 466, TextFont::heading, "Ampl.<>="},
    {230, 466, TextFont::heading, "phi für u(t) <>="},
    {490, 466, TextFont::heading, "<┘=Menü"},
}};

constexpr std::array<LegendKey, 4> legend_arrow_keys = {{
    {194, {196, 468, TextFont::heading, glyph::arrow_down}},
    {209, {211, 468, TextFont::heading, glyph::arrow_up}},
    {336, {338, 468, TextFont::heading, glyph::head_left}},
    {351, {353, 468, TextFont::heading, glyph::head_right}},
}};

constexpr std::array<int, 5> legend_separators_x = {127, 225, 368, 485, 552};

void draw_peak_rms_key_legend(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  draw_texts_at(p, c.legend_colour, legend_texts);
  p.draw_text({60, 466}, c.blue_colour, TextFont::heading, "1= ");
  draw_key_cap(p, c.blue_colour, 75, 466, {78, 467, TextFont::label, "u"});
  p.draw_text({96, 466}, c.brown_colour, TextFont::heading, "2=");
  draw_key_cap(p, c.brown_colour, 112, 466, {115, 467, TextFont::label, "e"});
  for (const LegendKey& key : legend_arrow_keys) draw_key_cap(p, c.legend_colour, key.frame_x, 466, key.inside);
  p.draw_text({555, 466}, c.text_colour, TextFont::heading, version_stamp);
  for (const int x : legend_separators_x) p.draw_line({x, 464}, {x, 478}, c.text_colour);
}

// The working amplitude has to equal that of the selected signal, because Up and Down count from
// it; here both are 100. Assigning a whole new value drops what was in signals before.
void set_start_values(SignalSelection& signals) {
  signals = SignalSelection{.selected_signal = SignalSelection::voltage,
                            .voltage_amplitude = amplitude_at_entry,
                            .voltage_phase = 0,
                            .current_amplitude = amplitude_at_entry,
                            .current_phase = 0,
                            .working_amplitude = amplitude_at_entry,
                            .working_phase = 0};
}

}  // namespace

// Whole-degree steps keep the float exact: 365 goes to 366, and 366 goes to 367 and so to 0. The
// time is derived after the wrap, because the page shows both numbers and they must agree; 366
// gives about 1.017 ms.
void time_marker_right(PeakTimeMarker& marker) {
  marker.angle += 1;
  if (marker.angle > time_angle_limit) marker.angle = 0;
  marker.time_ms = marker.angle / 360;
}

// The mirror of time_marker_right: 0 goes to -1 and so to 366, which closes the ring in both
// directions.
void time_marker_left(PeakTimeMarker& marker) {
  marker.angle -= 1;
  if (marker.angle < 0) marker.angle = time_angle_limit;
  marker.time_ms = marker.angle / 360;
}

// Stops at the limit and does not wrap: 100 + 1 is cut back to 100. The drawing code reads
// voltage_amplitude and current_amplitude, not the working amplitude, so the store has to follow
// the change.
void peak_amplitude_up(SignalSelection& s) {
  s.working_amplitude = std::min(s.working_amplitude + amplitude_step, amplitude_limit);
  store_working_amplitude(s);
}

// The lower stop is 0, where curve and arrows shrink to the zero line. Without it the amplitude
// would go negative and turn the curve over.
void peak_amplitude_down(SignalSelection& s) {
  s.working_amplitude = std::max(s.working_amplitude - amplitude_step, 0.0f);
  store_working_amplitude(s);
}

// There is no normal return: when the key loop ends, ReturnToMenu is thrown, so code that a caller
// places after this call does not run.
void run_peak_rms_page(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  SignalSelection& signals = program.signals;
  PeakTimeMarker marker;
  set_start_values(signals);

  // The bound actions hold references to marker and signals, so both must outlive keys. marker is
  // declared earlier and is therefore destroyed later.
  TopicKeys keys(p);
  keys.bind(TrapKey::up, [&] { peak_amplitude_up(signals); });
  keys.bind(TrapKey::down, [&] { peak_amplitude_down(signals); });
  keys.bind(TrapKey::right, [&] { time_marker_right(marker); });
  keys.bind(TrapKey::left, [&] { time_marker_left(marker); });
  keys.bind(TrapKey::f12, [&] { freeze_for_print(program); });

  p.set_colour(c.drawing_colour, c.background_colour);
  p.clear_screen();
  draw_quantities_frame(program);
  p.draw_text({40, 2}, c.blue_colour, TextFont::heading,
              "   >>>>  Scheitelwert - Spitze-Spitze-Wert - Momentanwert - Effektivwert  <<<<   ");
  // The loop begins with the voltage selected and draws section 1 only, so without this call the
  // lower half would stay empty until "e" is pressed.
  draw_rms_section(program);
  draw_peak_rms_key_legend(program);

  // The loop redraws only the chosen section; the other keeps its last picture.
  run_topic_cycle(
      p,
      [&] {
        if (static_cast<Section>(signals.selected_signal) == Section::peak_values) {
          draw_peak_section(program, marker);
        } else {
          draw_rms_section(program);
        }
      },
      [&](std::string_view key) {
        // Choosing a section also moves the target of Up and Down. Other keys change nothing here
        // but still lead to another pass.
        if (key == "u") select_voltage(signals);
        if (key == "e") select_current(signals);
        return CycleStep::next_pass;
      });
  // Enter goes straight to the main menu, past the sub-menu's closing banner.
  throw ReturnToMenu{};
}

}  // namespace volt
