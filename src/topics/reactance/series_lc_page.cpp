/*
 * Draws and runs the page on a coil and a capacitor in series: the circuit, the formulas with
 * worked numbers, the reactances over frequency and the phasors at a movable cursor. The frame,
 * circuit, texts and key legend are drawn once; after that a pass repaints the number fields, then
 * the diagram, then the phasor strip, clearing the places it writes to. One SeriesLcValues object
 * carries the state between them: the keys change it or the program's signals, and the next pass
 * shows the result. Diagram and strip share the scales in that object, so a pointer is as long as
 * the same reactance in the diagram.
 */
#include "topics/reactance/series_lc_page.h"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "platform/format/format.h"
#include "platform/text/cp437.h"
#include "shell/placed_text.h"
#include "shell/pointers.h"
#include "shell/topic_frame.h"
#include "shell/coil_and_capacitor.h"
#include "topics/reactance/reactance_frame.h"
#include "topics/reactance/series_lc_values.h"

namespace volt {

namespace {

// --- the circuit ---

constexpr std::string_view source_lead = "TA0BL2L28D30R8D16L16U16R8BD16D30R28";
// Starts at the centre of the lower terminal (515,116) and climbs along x 572: two capacitor
// plates between y 103 and 96, the coil's outline from y 75 to 55, then back along the top to x
// 517, the edge of the upper terminal. The moves are relative, so changing one length shifts
// everything after it.
constexpr std::string_view series_lead =
    "BR2R55U13L8U1R16U1NL16D2L8BU5L8U1R16U1NL16D2L8U23R5U20L10D20R5BU20U15L55";
// TA270 turns the move to the right into one downwards: started at y 44, the shaft ends at y 112,
// just short of the lower terminal. The barbs lie 20 degrees to either side of it, and N brings
// the pen back to the tip after each.
constexpr std::string_view total_voltage_arrow = "TA270R68TA290NL6TA250NL6";
// Used twice, one below the other: from y 44 to 77 for the coil and from y 80 to 113 for the
// capacitor.
constexpr std::string_view part_voltage_arrow = "TA270R33TA290NL6TA250NL6";
constexpr std::string_view current_arrow = "TA0R30TA15NL6TA345NL6";

// Only the fixed signs. The numbers for f, L and C go into fields below them that are repainted on
// each pass.
constexpr std::array<PlacedText, 4> circuit_names = {{
    {483, 75, TextFont::label, "≈"},
    {590, 27, TextFont::body, "f ="},
    {590, 59, TextFont::body, "L ="},
    {590, 96, TextFont::label, "C ="},
}};

// --- the texts ---

constexpr std::string_view title =
    ">>>>   Die Reihenschaltung eines induktiven und eines kapazitiven Blindwiderstandes   <<<<";

// The underline is given in screen coordinates and not measured from the text, so a reworded
// heading needs new ends.
struct Heading {
  PlacedText text;
  int underline_left;
  int underline_right;
  int underline_y;
};

constexpr std::array<Heading, 3> headings = {{
    {{80, 18, TextFont::body, "Frequenzgang  XL,Xc,XLc = f(f)   <- Bode-Diagramm"}, 79, 378, 30},
    {{470, 18, TextFont::body, "Schaltung:"}, 469, 527, 30},
    {{470, 122, TextFont::body, "Zeigerbild und Werte:"}, 469, 592, 134},
}};
constexpr Heading findings_heading = {{470, 280, TextFont::body, "Erkenntnisse:"}, 471, 545, 292};

constexpr std::array<PlacedText, 3> cursor_note = {{
    {470, 137, TextFont::body, "Sie sind dargestellt für die"},
    {470, 149, TextFont::body, "mit dem Cursor markierte,"},
    {470, 161, TextFont::body, "einstellbare Frequenz."},
}};

// The fixed parts of the formulas, drawn once. Their gaps and the space to their right are filled
// by show_series_lc_values, so moving an entry means moving its field there too.
constexpr std::array<PlacedText, 6> formula_skeletons = {{
    {492, 180, TextFont::label, "XLc = XL + Xc    z.B."},
    {494, 206, TextFont::label, "Uges"},
    {469, 214, TextFont::label, "ILc=      ="},
    {499, 221, TextFont::label, "XLc"},
    {469, 233, TextFont::label, "UL=ILc∙XL"},
    {469, 257, TextFont::label, "Uc=ILc∙Xc"},
}};

// Apart from the findings because it has its own colour; its y of 343 fills the gap they leave
// between 331 and 355.
constexpr PlacedText resonance_line = {470, 343, TextFont::body, "-> sog. Resonanzfrequenz"};
constexpr std::array<PlacedText, 13> findings = {{
    {470, 295, TextFont::body, "Da XL und Xc gegenphasig"},
    {470, 307, TextFont::body, "sind, wird bei einer be-"},
    {470, 319, TextFont::body, "stimmten Frequenz"},
    {470, 331, TextFont::body, "XL + Xc = 0"},
    {470, 355, TextFont::body, "Strom und Spannungen UL"},
    {470, 367, TextFont::body, "und Uc werden dann sehr"},
    {470, 379, TextFont::body, "groß, theoretisch unendlich,"},
    {470, 391, TextFont::body, "praktisch nur durch die"},
    {470, 403, TextFont::body, "Verlustwiderstände Rv von"},
    {470, 415, TextFont::body, "L und C begrenzt. Gefährlich"},
    {470, 427, TextFont::body, "in der Starkstromtechnik,"},
    {469, 439, TextFont::body, "gewollt in der Nachrichten-"},
    {470, 451, TextFont::body, "technik (Schwingkreise)."},
}};

// --- the diagram ---

constexpr int box_left = 15;
constexpr int box_right = 415;
constexpr int box_top = 40;
constexpr int box_bottom = 440;
constexpr int zero_y = 240;
// series_lc_values.cpp keeps its own copies of these two lengths, 200 and 400, for the end of the
// XL line and for the pointers. Both places must change together, or the XL line and the phasors
// no longer fit the traced curves.
constexpr double axis_pixels = 200;
constexpr double frequency_axis_pixels = 400;
constexpr int frequency_label_y = 232;

// The axis titles start at x 2: from x 3 their last column would lie on the axis line at x 15.
constexpr std::array<PlacedText, 11> axis_titles = {{
    {2, 47, TextFont::label, "XL"},
    {2, 49, TextFont::label, "__"},
    {2, 57, TextFont::label, "kΩ"},
    {5, 67, TextFont::label, glyph::small_arrow_up},
    {5, 387, TextFont::label, glyph::small_arrow_down},
    {5, 406, TextFont::label, "-"},
    {2, 414, TextFont::label, "Xc"},
    {2, 417, TextFont::label, "__"},
    {2, 425, TextFont::label, "kΩ"},
    {6, 239, TextFont::label, "0"},
    {355, 232, TextFont::label, "→ f/kHz"},
}};

// --- the phasor strip ---

constexpr int strip_left = 424;
// The strip lies between the diagram's clear, which ends at x 422, and the frame at x 465, so
// diagram and strip can be repainted without wiping each other.
constexpr int strip_right = 464;
// The frame's lines under the title and above the footer.
constexpr int frame_top_y = 16;
constexpr int frame_bottom_y = 463;
// The column of the XL and Xc pointers; XLc stands two columns to the right, at x 439, and so
// stays visible beside them.
constexpr double strip_x = 437;
// Shorter than this, the XLc pointer has no room for an arrowhead.
constexpr double shortest_headed_pointer = 10;

// --- drawing helpers ---

void draw_series_lc_circuit(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // The circle leaves the pen at its centre, and the lead macro starts from there with relative
  // moves. Each circle therefore has to come directly before its lead.
  p.draw_circle({515, 40}, 2, c.drawing_colour);
  set_macro_colour(p, c.drawing_colour);
  p.draw_macro(source_lead);
  p.draw_circle({515, 116}, 2, c.drawing_colour);
  p.draw_macro(series_lead);
  // Fills exactly the outline that series_lead has drawn, which turns the box into the coil
  // symbol.
  p.fill_box({567, 55}, {577, 75}, c.drawing_colour);
  draw_texts_at(p, c.drawing_colour, circuit_names);

  set_macro_colour(p, c.blue_colour);
  draw_arrow(p, 515, 44, total_voltage_arrow);
  p.draw_text({519, 70}, c.blue_colour, TextFont::label, "Uges");
  draw_arrow(p, 558, 44, part_voltage_arrow);
  p.draw_text({543, 58}, c.blue_colour, TextFont::label, "UL");
  draw_arrow(p, 558, 80, part_voltage_arrow);
  p.draw_text({543, 93}, c.blue_colour, TextFont::label, "Uc");

  set_macro_colour(p, c.red_colour);
  draw_arrow(p, 520, 45, current_arrow);
  p.draw_text({525, 47}, c.red_colour, TextFont::label, "ILc");
}

void draw_heading(Platform& p, int colour, const Heading& h) {
  draw_text_at(p, colour, h.text);
  p.draw_line({h.underline_left, h.underline_y}, {h.underline_right, h.underline_y}, colour);
}

void draw_series_lc_texts(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({10, 2}, c.blue_colour, TextFont::heading, title);
  for (const Heading& h : headings) draw_heading(p, c.text_colour, h);
  draw_texts_at(p, c.text_colour, cursor_note);
  // Filled before the formulas are written: the first of them, at y 180, lies on this box and
  // would be covered.
  p.fill_box({484, 177}, {582, 189}, c.value_box_colour);
  draw_texts_at(p, c.drawing_colour, formula_skeletons);
  p.draw_line({493, 217}, {520, 217}, c.drawing_colour);
  draw_heading(p, c.text_colour, findings_heading);
  // The split after the fourth line puts the highlighted line in reading order. The positions come
  // from the entries themselves, so a different split changes the order of drawing but not the
  // picture.
  draw_texts_at(p, c.text_colour, std::span(findings).first(4));
  draw_text_at(p, c.highlight_colour, resonance_line);
  draw_texts_at(p, c.text_colour, std::span(findings).subspan(4));
}

// --- the values ---

// Shown for the current and the two voltages at resonance, where they grow without bound.
constexpr std::string_view infinite_text = " oo";

// Two decimals of a kilohm are steps of 10 ohms. An XLc of 3 ohms thus reads 0.00 although it is
// not yet resonant and still gives a finite current.
std::string kilo_ohms_text(float ohms) { return format_using("##.##", ohms / 1000.0); }

// The current and the voltages when they are finite; the two voltages follow from the current.
struct SeriesLcResults {
  // In milliamperes, while the two voltages are in volts.
  std::string current;
  std::string coil_voltage;
  std::string capacitor_voltage;
};

SeriesLcResults series_lc_results(SeriesLcValues& v, const SeriesLcReactances& r, float voltage) {
  // Returns before the division, whose quotient would be infinite or meaninglessly large this
  // close to zero. v.current then keeps the value of an earlier pass.
  if (is_resonant(r.xlc)) return {std::string(infinite_text), std::string(infinite_text), std::string(infinite_text)};
  // XLc is negative below resonance, hence the magnitude. With 10 V, 0.5 H and 500 nF at 328.31
  // Hz, XL is 1031.4 and Xc 969.5 ohms, which leaves 61.9 ohms and a current of 161.6 mA. UL is
  // then 166.7 V and Uc 156.7 V: each far above the source, their difference the 10 V applied.
  v.current = stored_value(std::abs(voltage / double{r.xlc}));
  const float coil_voltage = stored_value(double{r.xl} * v.current);
  const float capacitor_voltage = stored_value(double{r.xc} * v.current);
  return {format_using("####.#", 1000.0 * v.current), format_using("#####.#", coil_voltage),
          format_using("#####.#", capacitor_voltage)};
}

// Corners in pixels. The right edge serves twice, as the end of the clear and as the limit for the
// text.
struct FieldBox {
  int left;
  int top;
  int right;
  int bottom;
};

// A value field: its place cleared, then its text, kept within the place; a computed result after its label.
void show_field(Program& program, const FieldBox& field, int colour, int x, int y, ResultText text) {
  Platform& p = program.platform;
  p.fill_box({field.left, field.top}, {field.right, field.bottom}, program.colours.background_colour);
  p.draw_result_text_within({x, y}, colour, TextFont::label, text, field.right);
}

// Repaints the numbers from L, C, the cursor frequency and the voltage amplitude. Each place is
// cleared first, so that a shorter number leaves no digits of a longer one behind. The only thing
// it changes in v is the current, through series_lc_results.
void show_series_lc_values(Program& program, SeriesLcValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int colour = c.drawing_colour;
  const int blank = c.background_colour;
  show_field(program, {580, 42, 638, 52}, colour, 584, 42,
             {format_using("#.###", v.cursor_frequency / 1000.0) + "kHz", ""});
  show_field(program, {580, 74, 638, 84}, colour, 580, 74,
             {format_using("####.#", 1000.0 * v.parts.inductance) + "mH", ""});
  show_field(program, {580, 108, 638, 118}, colour, 580, 108,
             {format_using("####.#", 1e9 * v.parts.capacitance) + "nF", ""});

  const SeriesLcReactances r = series_lc_reactances(v.parts, v.cursor_frequency);
  const std::string xl = kilo_ohms_text(r.xl);
  const std::string xc = kilo_ohms_text(r.xc);
  const std::string xlc = kilo_ohms_text(r.xlc);
  show_field(program, {478, 195, 638, 205}, colour, 478, 195, {"=", xl + "kΩ -" + xc + "kΩ =" + xlc + "kΩ"});

  const float voltage = program.signals.voltage_amplitude;
  const std::string u = format_using("##.#", voltage);
  // Fits between the two voltage arrows, whose shafts stand at x 515 and x 558. They are drawn
  // only once, so a wider field would wipe pieces of them for good.
  show_field(program, {519, 80, 549, 90}, c.blue_colour, 519, 80, {u + "V", ""});

  const SeriesLcResults results = series_lc_results(v, r, voltage);
  // Clears only the fraction with the numbers. The one with the names, whose line ends at x 520,
  // is not redrawn on a pass and must stay outside.
  p.fill_box({535, 205}, {638, 231}, blank);
  p.draw_text({544, 206}, colour, TextFont::label, u + "V");
  p.draw_result_text({579, 214}, colour, TextFont::label, {"=", results.current + "mA"});
  p.draw_result_text({536, 221}, colour, TextFont::label, {"", xlc + "kΩ"});
  p.draw_line({536, 217}, {574, 217}, colour);
  // The sign for infinity is two letters o on the screen; in the sentence for the whole fraction
  // the word takes its place.
  const std::string current = results.current == infinite_text ? std::string("unendlich ") : results.current;
  p.read_as({469, 206}, {638, 231},
            "ILc gleich Uges durch XLc gleich " + u + "V durch " + xlc + "kΩ gleich " + current + "mA");

  // UL and Uc take two rows each: the product with its factors, then the result below it. At
  // resonance the current and both results show the infinity sign, while XL and Xc keep their
  // numbers.
  show_field(program, {527, 233, 638, 243}, colour, 527, 233, {"=", results.current + "mA∙" + xl + "kΩ="});
  show_field(program, {483, 243, 638, 253}, colour, 483, 245, {"=", results.coil_voltage + "V"});
  show_field(program, {527, 257, 638, 267}, colour, 527, 257, {"=", results.current + "mA∙" + xc + "kΩ="});
  show_field(program, {483, 267, 638, 277}, colour, 483, 269, {"=", results.capacitor_voltage + "V"});
}

// --- the diagram ---

void draw_series_lc_grid(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int colour = c.drawing_colour;
  p.set_colour(colour);
  // Reaches beyond the box so that it also takes away the old axis labels and the ends of the old
  // cursor line. It stops below the underline of the heading at y 30, which is not redrawn.
  p.fill_box({1, 35}, {422, 462}, c.background_colour);
  p.draw_box({box_left, box_top}, {box_right, box_bottom}, colour);
  p.draw_line({box_left, zero_y}, {box_right, zero_y}, colour);
  // The dotted lines stay one pixel inside the box and leave its edges solid. Ten pixels are 1/20
  // of the reactance range and 1/40 of the frequency range, for example 250 ohms and 25 Hz with
  // ranges of 5000 ohms and 1000 Hz.
  for (int y = 50; y <= 430; y += 10) p.draw_line({16, y}, {414, y}, colour, dotted_line);
  for (int x = 25; x <= 405; x += 10) p.draw_line({x, 41}, {x, 439}, colour, dotted_line);
}

void draw_series_lc_axis_labels(Program& program, const SeriesLcScales& s) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  // The ranges come from tables of whole numbers, so the conversion loses nothing.
  const auto frequency_range = static_cast<int>(s.frequency_range);
  const auto reactance_range = static_cast<int>(s.reactance_range);
  draw_frequency_labels(program, frequency_range, frequency_label_y);
  draw_reactance_labels(program, ReactanceAxis::falling_from_top, reactance_range);
  draw_reactance_labels(program, ReactanceAxis::rising_from_middle, reactance_range);
  const std::string range_text = format_using("##", s.reactance_range / 1000.0);
  p.draw_text({2, 37}, colour, TextFont::label, range_text);
  p.draw_text({2, 437}, colour, TextFont::label, range_text);
  draw_texts_at(p, colour, axis_titles);
  // One column left of x 403, so that its last column is inside the diagram's clear and a blank column keeps it
  // apart from the phasor strip's "Xc".
  p.draw_text({402, frequency_label_y}, colour, TextFont::label, format_using("##.#", s.frequency_range / 1000.0));
}

void draw_xl_line(Program& program, const SeriesLcValues& v) {
  // XL is proportional to f, so one straight line replaces a trace. With 0.5 H, 1000 Hz and 5000
  // ohms the end is 3141.6 ohms, 125.7 pixels up, at x 415. The height is subtracted because y
  // grows downwards on the screen.
  const XlLineEnd end = xl_line_end(v);
  program.platform.draw_line({box_left, zero_y}, {end.x, zero_y - end.height}, program.colours.light_green_colour);
}

// Xc downwards and XLc = XL - Xc upwards, point by point at every hertz from the lowest cursor frequency on:
// XLc comes up from the lower half and crosses the zero line at the resonance frequency.
void trace_series_lc_curves(Program& program, const SeriesLcValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const SeriesLcScales& s = v.scales;
  // Starts at a fractional frequency, 57.3 Hz for 500 nF and 5000 ohms, and keeps that fraction at
  // each step of 1 Hz.
  for (float f = s.lowest_cursor_frequency; f <= s.frequency_range; f = stored_value(f + 1.0)) {
    const SeriesLcReactances r = series_lc_reactances(v.parts, f);
    const float x = stored_value(frequency_axis_pixels * f / s.frequency_range + box_left);
    const float xc_y = stored_value(axis_pixels * r.xc / s.reactance_range + zero_y);
    // Only the lower edge needs a test, as a positive Xc cannot rise above the zero line. At the
    // lowest cursor frequency Xc is still 222 pixels long, so the first points fall outside the
    // box.
    if (xc_y <= box_bottom) p.set_pixel({x, xc_y}, c.magenta_colour);
    // Xc - XL, the reverse of r.xlc, because a positive XLc must go up and so have the smaller y.
    // It can leave the box at either edge, hence the two tests.
    const float xlc_y = stored_value(axis_pixels * (double{r.xc} - r.xl) / s.reactance_range + zero_y);
    if (xlc_y >= box_top && xlc_y <= box_bottom) p.set_pixel({x, xlc_y}, c.highlight_colour);
  }
}

void draw_cursor(Program& program, const SeriesLcValues& v) {
  const float x =
      stored_value(v.cursor_frequency * frequency_axis_pixels / v.scales.frequency_range + box_left);
  // Stands out four pixels above and below the box, yet inside the grid's clear, so the next pass
  // removes it.
  program.platform.draw_line({x, 36}, {x, 444}, program.colours.text_colour, dotted_line);
}

// The scales it chooses stay for the keys and the phasor strip until the next redraw.
void draw_series_lc_bode(Program& program, SeriesLcValues& v) {
  // The grid comes first because its clear wipes the whole diagram; the cursor comes last and lies
  // over the curves.
  draw_series_lc_grid(program);
  v.scales = series_lc_scales(v.parts, v.resonance_frequency);
  draw_series_lc_axis_labels(program, v.scales);
  draw_xl_line(program, v);
  trace_series_lc_curves(program, v);
  draw_cursor(program, v);
}

// --- the phasor strip ---

// Upwards from (439,240); a negative length points down, and then so does the arrowhead.
void draw_xlc_pointer(Platform& p, int colour, float length) {
  // At TA90 the move to the right goes up, so the signed length alone decides the direction.
  move_pen(p, 439, 240);
  p.draw_macro("C=TA90R=", {static_cast<double>(colour), length});
  if (length >= shortest_headed_pointer || length <= -shortest_headed_pointer) {
    const ArrowheadAngles head = arrowhead_angles(length > 0 ? 90.0f : -90.0f);
    p.draw_macro("TA=NL7TA=NL7", {head.upper, head.lower});
  }
  // The angle outlasts the macro, so it is set back to zero for whatever is drawn next.
  p.draw_macro("TA0");
}

// The longest XL pointer ends on the title line (y = 16) and the Xc pointer at the lowest cursor frequency on
// the footer line (y = 463). The strip's fill stops short of both lines, so a tip left there would stay on the
// frame for good; the two pieces of line across the strip are drawn again over the tips.
void restore_frame_over_strip(Program& program) {
  Platform& p = program.platform;
  const int colour = program.colours.text_colour;
  p.draw_line({strip_left, frame_top_y}, {strip_right, frame_top_y}, colour);
  p.draw_line({strip_left, frame_bottom_y}, {strip_right, frame_bottom_y}, colour);
}

void draw_series_lc_phasors(Program& program, const SeriesLcValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.fill_box({strip_left, frame_top_y + 1}, {strip_right, frame_bottom_y - 1}, c.background_colour);
  p.draw_line({432, 240}, {444, 240}, c.drawing_colour, dotted_line);

  const SeriesLcPointers pointers = series_lc_pointers(v);
  // XL starts one pixel above the zero line and Xc one pixel below, which leaves the dotted mark
  // at y 240 free between them.
  draw_pointer(p, strip_x, 239, c.light_green_colour, 90, pointers.xl);
  draw_pointer(p, strip_x, 241, c.magenta_colour, -90, pointers.xc);
  draw_xlc_pointer(p, c.highlight_colour, pointers.xlc);

  // The names travel with the tips. At the start values XL and Xc are 40 pixels long: XL ends at y
  // 199 with its name at y 210, Xc at y 281 with its name at y 265.
  p.draw_text({424, 250.0 - pointers.xl}, c.light_green_colour, TextFont::label, "XL");
  p.draw_text({424, pointers.xc + 225.0}, c.magenta_colour, TextFont::label, "Xc");
  // One column left of its place, so that the "c" keeps clear of the frame at x 465.
  p.draw_text({444, 236.0 - pointers.xlc}, c.highlight_colour, TextFont::label, "XLc");
  restore_frame_over_strip(program);
}

// --- the page ---

void bind_series_lc_keys(TopicKeys& keys, Program& program, SeriesLcValues& v) {
  // The handlers draw nothing; they change the values and leave the picture to the next pass. The
  // four keys for L and C must also call retune, or the resonance frequency, cursor and scales
  // would still belong to the old parts.
  SignalSelection& s = program.signals;
  keys.bind(TrapKey::f5, [&v] { inductance_down(v.parts); retune(v); });
  keys.bind(TrapKey::f6, [&v] { inductance_up(v.parts); retune(v); });
  keys.bind(TrapKey::f7, [&v] { capacitance_down(v.parts); retune(v); });
  keys.bind(TrapKey::f8, [&v] { capacitance_up(v.parts); retune(v); });
  keys.bind(TrapKey::up, [&s] { series_lc_amplitude_up(s); });
  keys.bind(TrapKey::left, [&v] { cursor_frequency_down(v); });
  keys.bind(TrapKey::right, [&v] { cursor_frequency_up(v); });
  keys.bind(TrapKey::down, [&s] { series_lc_amplitude_down(s); });
  keys.bind(TrapKey::f12, [&program] { freeze_for_print(program); });
}

// What is drawn here has to stay clear of the areas wiped on each pass, because nothing puts it
// back.
void draw_series_lc_page(Program& program) {
  Platform& p = program.platform;
  p.set_colour(program.colours.drawing_colour, program.colours.background_colour);
  p.clear_screen();
  draw_reactance_frame(program, ReactancePage::series_lc);
  draw_series_lc_circuit(program);
  draw_series_lc_texts(program);
  draw_reactance_key_legend(program, ReactancePage::series_lc);
}

}  // namespace

void run_series_lc_page(Program& program) {
  // Declared before the keys, whose handlers hold references to it, so it is destroyed after them.
  SeriesLcValues v = series_lc_start_values();
  program.signals = series_lc_start_signals();
  TopicKeys keys(program.platform);
  bind_series_lc_keys(keys, program, v);
  draw_series_lc_page(program);
  run_topic_cycle(
      program.platform,
      [&] {
        show_series_lc_values(program, v);
        draw_series_lc_bode(program, v);
        draw_series_lc_phasors(program, v);
      },
      [&](std::string_view key) {
        // The choice decides which signal Up and Down copy the working amplitude into. Any key
        // handed to this function leads to another pass, so it never ends the page itself.
        if (key == "u") select_voltage(program.signals);
        if (key == "i") select_current(program.signals);
        return CycleStep::next_pass;
      });
}

}  // namespace volt
