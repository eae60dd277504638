/*
 * Runs the page on the reactance of a coil: circuit, German explanations, computed values and a
 * straight-line frequency response. One ReactancePageValues, owned by run_xl_page, is shared by
 * the key handlers, the value display and the diagram, while voltage and current come from
 * program.signals. The handlers move inductance and frequency together; show_xl_values derives the
 * inductance again from reactance and frequency, and draw_xl_bode picks the axis scale from it.
 * The drawing functions reach the shared page loop as one table, xl_drawing.
 */
#include "topics/reactance/xl_page.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/format/format.h"
#include "platform/text/cp437.h"
#include "shell/coil_and_capacitor.h"
#include "shell/placed_text.h"
#include "shell/scales.h"

namespace volt {

namespace {

// The circuit pages' limits, with the step added as a single-precision constant.
constexpr SteppedRange xl_inductance_range = with_single_precision_step(inductance_range);

constexpr ElementNames coil_names{.element = "L", .voltage = "UL", .current = "IL", .reactance = "XL"};

// The last three headings each stand 14 pixels above their paragraph in explanation (96 and 110,
// 241 and 255, 375 and 389), so both tables have to move together. The first one belongs to the
// diagram and starts above y 235, where draw_xl_bode begins to clear, so a redraw leaves it
// standing.
constexpr std::array<ReactanceHeading, 4> headings = {{
    {90, 222, "Frequenzgang  XL = f(f)   <- Bode-Diagramm", 340},
    {427, 96, "Wie entsteht der XL ?", 550},
    {427, 241, "Abhängigkeit des XL von f und L:", 618},
    {427, 375, "Die Phasenlage von XL:", 560},
}};

// The degree sign is an entry of its own in the label font and fills the two blanks after "+90".
// Moving that line means moving the sign too.
constexpr std::array<PlacedText, 18> explanation = {{
    {427, 110, TextFont::body, "Ändert sich der Strom in der Spule,"},
    {427, 122, TextFont::body, "so wird in ihr eine Spannung UL in-"},
    {427, 134, TextFont::body, "duziert, die der Stromänderung stets"},
    {427, 146, TextFont::body, "entgegenwirkt. Sie hemmt den Strom"},
    {427, 158, TextFont::body, "wie ein Widerstand, aber ohne Rei-"},
    {427, 170, TextFont::body, "bung und ohne Wärme. Dieser heißt"},
    {427, 255, TextFont::body, "* Je größer L, desto größer ist die"},
    {427, 267, TextFont::body, "  induzierte Spannung UL und damit"},
    {427, 279, TextFont::body, "  auch der Blindwiderstand XL."},
    {427, 291, TextFont::body, "* Je größer f, desto schneller ändert"},
    {427, 303, TextFont::body, "  sich der Strom, desto größer wird"},
    {427, 315, TextFont::body, "  die induzierte Spannung UL und"},
    {427, 327, TextFont::body, "  damit der Blindwiderstand XL."},
    {426, 389, TextFont::body, "Die Spannung verhält sich wie der"},
    {427, 402, TextFont::body, "Widerstand, an dem sie abfällt."},
    {427, 414, TextFont::body, "Daher hat XL dieselbe Phasenlage"},
    {427, 426, TextFont::body, "  wie UL, nämlich  -> phi(XL) = +90  ."},
    {626, 427, TextFont::label, "°"},
}};

// The axis title starts at x 2: from x 3 its last column would lie on the axis line at x 15.
constexpr std::array<PlacedText, 7> bode_axis_labels = {{
    {2, 247, TextFont::label, "XL"},
    {2, 249, TextFont::label, "__"},
    {2, 257, TextFont::label, "kΩ"},
    {5, 267, TextFont::label, glyph::small_arrow_up},
    {6, 434, TextFont::label, "0"},
    {13, 444, TextFont::label, "0"},
    {365, 444, TextFont::label, "→ f/kHz"},
}};

void draw_xl_circuit(Program& program) {
  draw_reactance_circuit(program, CircuitElement::coil, coil_names);
}

void draw_xl_texts(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({10, 2}, c.blue_colour, TextFont::heading,
              ">>>>  Der induktive Blindwiderstand XL  - Entstehung - Abhängigkeiten - Frequenzgang  <<<<");
  draw_ohms_law_texts(program, coil_names);
  draw_reactance_headings(program, headings);
  draw_texts_at(p, c.text_colour, explanation);
  // Finishes the paragraph whose last line in explanation is at y 170, one step of 12 pixels
  // further down; it is drawn apart because it needs the highlight colour.
  p.draw_text({427, 182}, c.highlight_colour, TextFont::body, "induktiver Blindwiderstand XL.    ");
  p.fill_box({485, 342}, {577, 358}, c.value_box_colour);
  p.draw_text({492, 347}, c.blue_colour, TextFont::label, "XL = 2∙π∙f∙L");
}

constexpr ReactancePageDrawing xl_drawing{draw_xl_circuit, draw_xl_texts, show_xl_values, draw_xl_bode};

}  // namespace

ReactancePageValues xl_start_values() {
  ReactancePageValues v;
  // With 1000 Ω at 1000 Hz this gives 1000 / 6283.2, about 0.159 H.
  v.element = stored_value(v.reactance / (two_pi_value * v.frequency));
  return v;
}

// The frequency has to follow the inductance: show_xl_values computes L from reactance and
// frequency, so a new L alone would be overwritten by the old one. From 0.159 H a step up gives
// 0.169 H and moves 1000 Hz to about 941 Hz, with XL still 1 kΩ.
void inductance_up(ReactancePageValues& v) {
  v.element = step_up(v.element, xl_inductance_range);
  v.frequency = stored_value(v.reactance / (two_pi_value * v.element));
}

void inductance_down(ReactancePageValues& v) {
  v.element = step_down(v.element, xl_inductance_range);
  v.frequency = stored_value(v.reactance / (two_pi_value * v.element));
}

// The fifth range has no bound and takes everything from 10000 Ω up. So 999 Ω gives a full scale
// of 1000, 1000 Ω already gives 2000, and 10000 Ω gives 50000.
int xl_reactance_range(float xl_at_range_end) {
  static constexpr std::array<float, 4> bounds = {1000, 2000, 5000, 10000};
  static constexpr std::array<float, 5> ranges = {1000, 2000, 5000, 10000, 50000};
  return static_cast<int>(pick_scale(xl_at_range_end, {bounds, ranges, BoundRule::below}));
}

void show_xl_values(Program& program, ReactancePageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const SignalSelection& s = program.signals;
  const ReactanceValueTexts texts = compute_reactance_values(s, v);
  show_signal_values(program, s, texts, "UL", "IL", 146);
  show_ohms_law_values(program, coil_names, texts);
  // Must follow compute_reactance_values, since it divides the reactance belonging to the current
  // U and I.
  v.element = stored_value(v.reactance / (two_pi_value * v.frequency));
  const std::string inductance = format_using("####.#", 1000.0 * v.element);
  show_element_value(program, inductance + "mH");
  // From x 464: the frequency starts there, after the narrow "∙".
  p.fill_box({464, 363}, {638, 373}, c.background_colour);
  p.draw_result_text({433, 363}, c.drawing_colour, TextFont::label,
                     {"= 2∙π∙" + texts.frequency + "kHz∙" + inductance + "mH =", texts.reactance + "kΩ"});
}

void draw_xl_bode(Program& program, ReactancePageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int colour = c.drawing_colour;
  p.set_colour(colour);
  p.fill_box({1, 235}, {422, 460}, c.background_colour);
  draw_bode_box(program, v, 444);
  const double fs = v.frequency_range;
  const float xl_at_range_end = stored_value(fs * (two_pi_value * v.frequency * v.element) / v.frequency);
  v.reactance_range = xl_reactance_range(xl_at_range_end);
  draw_reactance_labels(program, ReactanceAxis::rising_from_bottom, v.reactance_range);
  // After the key operations have taken f far below the frequency range, XL at the axis end can pass the largest
  // range; the line then ends where it meets the diagram's top edge instead of crossing the pictures above.
  double end_x = 415;
  // The diagram is 400 pixels wide from x 15 and 200 high up from y 440. If XL at the axis end is
  // 3000 Ω, the range is 5000 and the line ends at y 440 - 120 = 320.
  double end_y = 440 - 200.0 * xl_at_range_end / v.reactance_range;
  // Happens only above 50000 Ω, as any smaller value lies within its range. At 100000 Ω the
  // unclipped end would be y 40; the same slope meets y 240 at x 15 + 400 / 2 = 215.
  if (end_y < 240) {
    end_x = 15 + 400.0 * v.reactance_range / xl_at_range_end;
    end_y = 240;
  }
  p.draw_line({15, 440}, {end_x, end_y}, c.light_green_colour);
  p.draw_text({2, 237}, colour, TextFont::label, format_using("##", v.reactance_range / 1000.0));
  draw_texts_at(p, colour, bode_axis_labels);
  p.draw_text({409, 444}, colour, TextFont::label, format_using("##", fs / 1000));
}

void run_xl_page(Program& program) {
  // Declared before keys because the handlers hold a reference to v, which must outlive them.
  ReactancePageValues v = xl_start_values();
  program.signals = reactance_start_signals(90);
  TopicKeys keys(program.platform);
  keys.bind(TrapKey::f5, [&v] { inductance_down(v); });
  keys.bind(TrapKey::f6, [&v] { inductance_up(v); });
  bind_common_reactance_keys(keys, program, v);
  run_reactance_page(program, ReactancePage::xl, v, xl_drawing);
}

}  // namespace volt
