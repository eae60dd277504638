/*
 * Paints the fixed parts of the R-L-C page from constant tables of screen positions, so the
 * drawing functions themselves hold almost no coordinates. Each table is walked with one colour
 * from the program's colour roles, so the table an entry stands in decides its colour. The
 * functions keep no state; the page clears the screen first and then calls each of them once per
 * visit.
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

constexpr int spacing = 1;
struct CircuitRow {
  CircuitElement element;
  int top_y;  // the top terminal
  SourceCircuitLabels labels;
};

// The label positions are absolute and not counted from top_y, so moving a row means changing
// both. The tops lie 143 pixels apart, as do the centre lines of the page's sine boxes.
constexpr std::array<CircuitRow, 3> circuit_rows = {{
    {CircuitElement::resistor, 55,
     {{483, 77, 32, "≈"}, {470, 75, 35, "f"}, {585, 75, 35, "R"}, {518, 80, 32, "UR"}, {540, 62, 32, "IR"}}},
    {CircuitElement::coil, 198,
     {{483, 220, 32, "≈"}, {470, 218, 35, "f"}, {585, 218, 35, "L"}, {518, 223, 32, "UL"}, {540, 205, 32, "IL"}}},
    {CircuitElement::capacitor, 341,
     {{483, 363, 32, "≈"}, {470, 363, 35, "f"}, {585, 363, 35, "C"}, {518, 366, 32, "Uc"}, {540, 348, 32, "Ic"}}},
}};

constexpr std::string_view title =
    ">>>>   Strom und Spannung bei Widerstand - Spule - Kondensator im Wechselstromkreis   <<<<";

// A heading with the line beneath it.
struct UnderlinedText {
  PlacedText text;
  // The ends are fixed numbers, not measured from the text, so a longer heading needs a new
  // line_x2.
  int line_x1, line_y, line_x2;
};

constexpr std::array<UnderlinedText, 3> column_headings = {{
    {{20, 18, 35, "Zeigerbilder U/I:"}, 19, 30, 110},
    {{220, 18, 35, "sinusförmige Darstellungen U/I:"}, 219, 30, 395},
    {{465, 18, 35, "Erklärungen:"}, 465, 30, 533},
}};

constexpr std::array<UnderlinedText, 3> row_headings = {{
    {{465, 38, 35, "ohmscher Widerstand an U~:"}, 465, 50, 627},
    {{465, 181, 35, "Spule an U~:"}, 465, 193, 536},
    {{465, 324, 35, "Kondensator an U~:"}, 465, 336, 578},
}};

// Font 35 has no degree sign; the font-32 "°" beside a text supplies it.
constexpr std::array<PlacedText, 11> explanations = {{
    {465, 110, 35, "Der Strom ist ein Abbild der"},
    {465, 122, 35, "Spannung; die Phasenlage"},
    {465, 134, 35, "bleibt unverändert."},
    {465, 253, 35, "Die Induktionsspannung ist bei"},
    {465, 265, 35, "der stärksten Stromänderung"},
    {465, 277, 35, "am größten; sie verzögert den"},
    {465, 289, 35, "Strom IL um 90° ."},
    {548, 290, 32, "°"},
    {465, 396, 35, "Erst muss ein Strom fließen,"},
    {465, 408, 35, "bevor der Kondensator seine"},
    {465, 420, 35, "Spannung aufbauen kann."},
}};

// The statements continue the last lines of the explanations: "UR und" at y = 134 follows "bleibt
// unverändert." on the same line.
constexpr std::array<PlacedText, 10> phase_statements = {{
    {593, 134, 35, "UR und"},
    {465, 146, 35, "IR sind in Phase.  phi(R) = 0"},
    {625, 147, 32, "°"},
    {561, 289, 35, "UL eilt dem IL"},
    {465, 301, 35, "um 90°   voraus.  phi(L) = +90"},
    {499, 302, 32, "°"},
    {629, 302, 32, "°"},
    {465, 432, 35, "Uc eilt dem Ic um 90° nach."},
    {559, 444, 35, "phi(C) = -90"},
    {629, 445, 32, "°"},
}};

void draw_underlined(Platform& p, int colour, const UnderlinedText& heading) {
  draw_text_at(p, colour, heading.text);
  p.draw_line(heading.line_x1, heading.line_y, heading.line_x2, heading.line_y, colour);
}

}  // namespace

void draw_rlc_frame(Program& program) { draw_topic_frame(program); }

void draw_rlc_circuits(Program& program) {
  for (const CircuitRow& row : circuit_rows) draw_source_circuit(program, row.top_y, row.element, row.labels);
}

// The column headings end at y = 30 and the other texts start at x = 465, outside the areas the
// page refills on each redraw.
void draw_rlc_texts(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // draw_text takes y before x, while a PlacedText lists x first.
  p.draw_text(2, 10, c.blue_colour, 31, spacing, title);
  for (const UnderlinedText& heading : column_headings) draw_underlined(p, c.text_colour, heading);
  for (const UnderlinedText& heading : row_headings) draw_underlined(p, c.drawing_colour, heading);
  draw_texts_at(p, c.drawing_colour, explanations);
  draw_texts_at(p, c.highlight_colour, phase_statements);
}

}  // namespace volt
