/*
 * Runs the page on the reactance of a capacitor: its circuit, how Xc arises, how it depends on f
 * and C, and its curve over frequency. It hands four drawing functions to the shared page runner
 * and adds the two keys for C to the common ones. One formula ties frequency, C and Xc together: a
 * key that steps C moves the frequency and keeps Xc, and show_xc_values then derives C again from
 * those two. That has to happen before draw_xc_bode, which takes its range and its curve from C.
 */
#include "topics/reactance/xc_page.h"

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
constexpr SteppedRange xc_capacitance_range = with_single_precision_step(capacitance_range);
// The curve is plotted in steps of 1 Hz.
constexpr double curve_frequency_step = 1;

// The shared drawing helpers take their letters from here, so the same names appear in the
// circuit, in Ohm's law and in its values.
constexpr ElementNames capacitor_names{.element = "C", .voltage = "Uc", .current = "Ic", .reactance = "Xc"};

constexpr std::array<ReactanceHeading, 4> headings = {{
    {90, 445, "Frequenzgang  Xc = f(f)   <- Bode-Diagramm", 340},
    {427, 96, "Wie entsteht der Xc ?", 550},
    {427, 241, "Abhängigkeit des Xc von f und C:", 618},
    {427, 398, "Die Phasenlage von Xc:", 560},
}};

// Two pieces of the text are drawn separately: the highlighted name at y 182, which completes the
// sentence ending at y 170, and the degree sign in the last entry, set in the other font into the
// blanks after -90.
constexpr std::array<PlacedText, 18> explanation = {{
    {427, 110, TextFont::body, "Beim Laden und Umladen baut sich"},
    {427, 122, TextFont::body, "am Kondensator eine Spannung Uc"},
    {427, 134, TextFont::body, "auf, die in Richtung der angelegten"},
    {427, 146, TextFont::body, "Spannung wirkt. Sie hemmt den"},
    {427, 158, TextFont::body, "Strom wie ein Widerstand, nur ohne"},
    {427, 170, TextFont::body, "Wärme zu erzeugen. Dieser heißt"},
    {427, 255, TextFont::body, "* Je größer C, desto größer ist der"},
    {427, 267, TextFont::body, "  Lade- und Entladestrom und desto"},
    {427, 279, TextFont::body, "  kleiner der Blindwiderstand Xc."},
    {427, 291, TextFont::body, "* Je größer f, desto öfter wird der"},
    {427, 303, TextFont::body, "  Kondensator umgeladen, der Strom"},
    {427, 315, TextFont::body, "  wird größer und damit der Blind-"},
    {427, 327, TextFont::body, "  widerstand Xc kleiner."},
    {426, 413, TextFont::body, "Die Spannung verhält sich wie der"},
    {427, 425, TextFont::body, "Widerstand, an dem sie abfällt."},
    {427, 437, TextFont::body, "Daher hat Xc dieselbe Phasenlage"},
    {427, 449, TextFont::body, "  wie Uc, nämlich  -> phi(Xc) = -90  ."},
    {626, 450, TextFont::label, "°"},
}};

// The axis title starts at x 2: from x 3 its last column would lie on the axis line at x 15.
constexpr std::array<PlacedText, 8> bode_axis_labels = {{
    {5, 387, TextFont::label, glyph::small_arrow_down},
    {5, 406, TextFont::label, "-"},
    {2, 414, TextFont::label, "Xc"},
    {2, 417, TextFont::label, "__"},
    {2, 425, TextFont::label, "kΩ"},
    {6, 239, TextFont::label, "0"},
    {13, 229, TextFont::label, "0"},
    {365, 229, TextFont::label, "→ f/kHz"},
}};

void draw_xc_circuit(Program& program) { draw_reactance_circuit(program, CircuitElement::capacitor, capacitor_names); }

void draw_xc_texts(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({10, 2}, c.blue_colour, TextFont::heading,
              ">>>>  Der kapazitive Blindwiderstand Xc  - Entstehung - Abhängigkeiten - Frequenzgang  <<<<");
  draw_ohms_law_texts(program, capacitor_names);
  draw_reactance_headings(program, headings);
  draw_texts_at(p, c.text_colour, explanation);
  p.draw_text({427, 182}, c.highlight_colour, TextFont::body, "kapazitiver Blindwiderstand Xc.    ");
  const int blue = c.blue_colour;
  // Filled before the formula is written, which it would otherwise cover.
  p.fill_box({485, 341}, {577, 368}, c.value_box_colour);
  p.draw_text({547, 344}, blue, TextFont::label, "1");
  p.draw_text({492, 350}, blue, TextFont::label, "Xc =");
  p.draw_text({525, 357}, blue, TextFont::label, "2∙π∙f∙C");
  p.draw_line({523, 353}, {571, 353}, blue);
  p.read_as({485, 341}, {577, 368}, "Xc gleich 1 durch 2 mal Pi mal f mal C");
}

// The values stand before the diagram, which needs the C they compute.
constexpr ReactancePageDrawing xc_drawing{draw_xc_circuit, draw_xc_texts, show_xc_values, draw_xc_bode};

// The reactance of C at the frequency; the same product gives the frequency at which C has a reactance.
double capacitive_reactance(double frequency, double capacitance) {
  // Symmetric in its arguments, and any two of f, C and Xc give the third: 318.31 Hz and 500 nF
  // give 1000 ohms, 318.31 Hz and 1000 ohms give 500 nF. Neither argument may be zero.
  return 1 / (two_pi_value * frequency * capacitance);
}

void trace_xc_curve(Program& program, const ReactancePageValues& v) {
  Platform& p = program.platform;
  const int colour = program.colours.magenta_colour;
  const double c = v.element;
  const double fs = v.frequency_range;
  const double range = v.reactance_range;
  // The curve starts where Xc equals the full range, at the bottom edge. The frequency and Xc are stored values
  // of single precision, as on the series page: that decides the pixel at a point that falls on an exact half.
  const float lowest = stored_value(capacitive_reactance(c, range));
  // No point needs clipping, since Xc only falls from its full range onwards. With 500 nF and 5000
  // ohms the curve starts at 63.7 Hz; if the start lay beyond the frequency range, nothing would
  // be drawn.
  for (float fr = lowest; fr <= fs; fr = stored_value(fr + curve_frequency_step)) {
    const float xc = stored_value(capacitive_reactance(fr, c));
    p.set_pixel({400 * fr / fs + 15, 200 * xc / range + 240}, colour);
  }
}

}  // namespace

ReactancePageValues xc_start_values() {
  ReactancePageValues v;
  // C is not set on its own but follows from the default frequency and reactance, so the three
  // agree from the first pass on.
  v.element = stored_value(capacitive_reactance(v.frequency, v.reactance));
  return v;
}

// The frequency must follow at once: show_xc_values computes C from frequency and Xc and would
// otherwise undo the step. With Xc at 1000 ohms, going from 500 to 1000 nF takes the frequency
// from 318.3 to 159.2 Hz.
void capacitance_up(ReactancePageValues& v) {
  v.element = step_up(v.element, xc_capacitance_range);
  v.frequency = stored_value(capacitive_reactance(v.element, v.reactance));
}

void capacitance_down(ReactancePageValues& v) {
  v.element = step_down(v.element, xc_capacitance_range);
  v.frequency = stored_value(capacitive_reactance(v.element, v.reactance));
}

int xc_reactance_range(float xc_at_tenth_of_range) {
  static constexpr std::array<float, 4> bounds = {1000, 2000, 5000, 10000};
  static constexpr std::array<float, 5> ranges = {1000, 2000, 5000, 10000, 50000};
  // A value on a bound stays in the lower range. Above 10000 ohms the range goes straight to
  // 50000, without the 20000 of the series page.
  return static_cast<int>(pick_scale(xc_at_tenth_of_range, {bounds, ranges, BoundRule::at_most}));
}

void show_xc_values(Program& program, ReactancePageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int colour = c.drawing_colour;
  const SignalSelection& s = program.signals;
  const ReactanceValueTexts texts = compute_reactance_values(s, v);
  // Above the centre line: the voltage pointer points down.
  show_signal_values(program, s, texts, "Uc", "Ic", 46);
  show_ohms_law_values(program, capacitor_names, texts);
  // Must agree with the frequency and reactance just shown, so C is derived again here; the
  // diagram then uses this value.
  v.element = stored_value(capacitive_reactance(v.frequency, v.reactance));
  const std::string capacitance = format_using("####.#", 1e9 * v.element);
  show_element_value(program, capacitance + "nF");
  p.fill_box({465, 370}, {638, 397}, c.background_colour);
  p.draw_text({500, 373}, colour, TextFont::label, "1");
  // The blanks between the two equals signs leave room for the fraction, whose numerator, line and
  // denominator are drawn separately.
  p.draw_result_text({433, 380}, colour, TextFont::label, {"=                             =", texts.reactance + "kΩ"});
  p.draw_text({433, 386}, colour, TextFont::label, "   2∙π∙" + texts.frequency + "kHz∙" + capacitance + "nF");
  p.draw_line({442, 383}, {577, 383}, colour);
  p.read_as({433, 370}, {638, 397},
            "gleich 1 durch 2 mal Pi mal " + texts.frequency + "kHz mal " + capacitance + "nF gleich " +
                texts.reactance + "kΩ");
}

void draw_xc_bode(Program& program, ReactancePageValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int colour = c.drawing_colour;
  p.set_colour(colour);
  // Ends at y 443, just above the diagram's heading at y 445, which is drawn only once.
  p.fill_box({1, 229}, {422, 443}, c.background_colour);
  draw_bode_box(program, v, 229);
  const double fs = v.frequency_range;
  // Judging the range by Xc at a tenth of the axis lets the curve begin within that first tenth,
  // as long as Xc there is at most 50000 ohms. With 1000 Hz and 500 nF, Xc at 100 Hz is 3183 ohms,
  // the range becomes 5000 and the curve begins at 63.7 Hz.
  const float xc_at_tenth_of_range = stored_value(capacitive_reactance(fs / 10, v.element));
  v.reactance_range = xc_reactance_range(xc_at_tenth_of_range);
  draw_reactance_labels(program, ReactanceAxis::falling_from_top, v.reactance_range);
  p.draw_text({2, 437}, colour, TextFont::label, format_using("##", v.reactance_range / 1000.0));
  draw_texts_at(p, colour, bode_axis_labels);
  p.draw_text({409, 229}, colour, TextFont::label, format_using("##", fs / 1000));
  trace_xc_curve(program, v);
}

void run_xc_page(Program& program) {
  ReactancePageValues v = xc_start_values();
  program.signals = reactance_start_signals(-90);
  // Created after v, because the handlers refer to it and must not outlive it.
  TopicKeys keys(program.platform);
  keys.bind(TrapKey::f7, [&v] { capacitance_down(v); });
  keys.bind(TrapKey::f8, [&v] { capacitance_up(v); });
  bind_common_reactance_keys(keys, program, v);
  run_reactance_page(program, ReactancePage::xc, v, xc_drawing);
}

}  // namespace volt
