/*
 * Draws the parts of the R-L-C page that stay on screen for a whole visit, from constant tables of
 * screen positions and texts. The page clears the screen and then calls the three drawing
 * functions once, before its redraw cycle starts. Each redraw refills only x 1 to 126 and 145 to
 * 460, from y 35 down to 462. The tables therefore keep to x 465 and beyond or above y 35, since
 * anything inside those areas would vanish at the first redraw.
 */
#include "topics/reactance/rlc_drawings.h"

#include <array>
#include <string_view>

#include "shell/placed_text.h"
#include "shell/pointers.h"
#include "shell/topic_frame.h"
#include "topics/reactance/source_circuit.h"

namespace volt {

namespace {

struct CircuitRow {
  CircuitElement element;
  int top_y;  // the top terminal
  // Screen coordinates, not offsets from top_y, so moving a row means changing both.
  SourceCircuitLabels labels;
};

// The rows lie 143 pixels apart, like the page's centre lines: each top terminal is 45 above its
// centre, as 55 is to 100 for R.
constexpr std::array<CircuitRow, 3> circuit_rows = {{
    {CircuitElement::resistor, 55,
     {{483, 77, TextFont::label, "≈"}, {470, 75, TextFont::body, "f"}, {585, 75, TextFont::body, "R"},
      {518, 80, TextFont::label, "UR"}, {540, 62, TextFont::label, "IR"}}},
    {CircuitElement::coil, 198,
     {{483, 220, TextFont::label, "≈"}, {470, 218, TextFont::body, "f"}, {585, 218, TextFont::body, "L"},
      {518, 223, TextFont::label, "UL"}, {540, 205, TextFont::label, "IL"}}},
    {CircuitElement::capacitor, 341,
     {{483, 363, TextFont::label, "≈"}, {470, 363, TextFont::body, "f"}, {585, 363, TextFont::body, "C"},
      {518, 366, TextFont::label, "Uc"}, {540, 348, TextFont::label, "Ic"}}},
}};

constexpr std::string_view title =
    ">>>>   Strom und Spannung bei Widerstand - Spule - Kondensator im Wechselstromkreis   <<<<";

// A heading with the line beneath it.
struct UnderlinedText {
  PlacedText text;
  // Set by hand 12 pixels below the text's top; line_x2 does not follow the text, so a changed
  // wording needs a new end.
  int line_x1, line_y, line_x2;
};

constexpr std::array<UnderlinedText, 3> column_headings = {{
    {{20, 18, TextFont::body, "Zeigerbilder U/I:"}, 19, 30, 110},
    {{220, 18, TextFont::body, "sinusförmige Darstellungen U/I:"}, 219, 30, 395},
    {{465, 18, TextFont::body, "Erklärungen:"}, 465, 30, 533},
}};

constexpr std::array<UnderlinedText, 3> row_headings = {{
    {{465, 38, TextFont::body, "ohmscher Widerstand an U~:"}, 465, 50, 627},
    {{465, 181, TextFont::body, "Spule an U~:"}, 465, 193, 536},
    {{465, 324, TextFont::body, "Kondensator an U~:"}, 465, 336, 578},
}};

// The body font has no degree sign; the label font's "°" beside a text supplies it.
constexpr std::array<PlacedText, 11> explanations = {{
    {465, 110, TextFont::body, "Der Strom ist ein Abbild der"},
    {465, 122, TextFont::body, "Spannung; die Phasenlage"},
    {465, 134, TextFont::body, "bleibt unverändert."},
    {465, 253, TextFont::body, "Die Induktionsspannung ist bei"},
    {465, 265, TextFont::body, "der stärksten Stromänderung"},
    {465, 277, TextFont::body, "am größten; sie verzögert den"},
    {465, 289, TextFont::body, "Strom IL um 90° ."},
    {548, 290, TextFont::label, "°"},
    {465, 396, TextFont::body, "Erst muss ein Strom fließen,"},
    {465, 408, TextFont::body, "bevor der Kondensator seine"},
    {465, 420, TextFont::body, "Spannung aufbauen kann."},
}};

// Kept apart from the explanations only for their colour; some continue a line begun there. "UR
// und" at x 593 follows "bleibt unverändert." at the same y of 134, so the two tables must move
// together.
constexpr std::array<PlacedText, 10> phase_statements = {{
    {593, 134, TextFont::body, "UR und"},
    {465, 146, TextFont::body, "IR sind in Phase.  phi(R) = 0"},
    {625, 147, TextFont::label, "°"},
    {561, 289, TextFont::body, "UL eilt dem IL"},
    {465, 301, TextFont::body, "um 90°   voraus.  phi(L) = +90"},
    {499, 302, TextFont::label, "°"},
    {629, 302, TextFont::label, "°"},
    {465, 432, TextFont::body, "Uc eilt dem Ic um 90° nach."},
    {559, 444, TextFont::body, "phi(C) = -90"},
    {629, 445, TextFont::label, "°"},
}};

void draw_underlined(Platform& p, int colour, const UnderlinedText& heading) {
  draw_text_at(p, colour, heading.text);
  p.draw_line({heading.line_x1, heading.line_y}, {heading.line_x2, heading.line_y}, colour);
}

}  // namespace

void draw_rlc_frame(Program& program) { draw_topic_frame(program); }

// Passes each row's element and terminal height to the shared circuit drawing, which serves all
// three rows.
void draw_rlc_circuits(Program& program) {
  for (const CircuitRow& row : circuit_rows) draw_source_circuit(program, row.top_y, row.element, row.labels);
}

void draw_rlc_texts(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({10, 2}, c.blue_colour, TextFont::heading, title);
  // Column and row headings share one layout but differ in colour, hence two tables.
  for (const UnderlinedText& heading : column_headings) draw_underlined(p, c.text_colour, heading);
  for (const UnderlinedText& heading : row_headings) draw_underlined(p, c.drawing_colour, heading);
  draw_texts_at(p, c.drawing_colour, explanations);
  draw_texts_at(p, c.highlight_colour, phase_statements);
}

}  // namespace volt
