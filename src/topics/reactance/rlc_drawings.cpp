#include "topics/reactance/rlc_drawings.h"

#include <array>
#include <string_view>

#include "shell/placed_text.h"
#include "shell/pointers.h"
#include "shell/topic_frame.h"

namespace volt {

namespace {

constexpr int spacing = 1;
constexpr double terminal_x = 515;
constexpr double terminal_radius = 2;

// The source lead from the top terminal round the source square to the bottom terminal, all relative moves.
constexpr std::string_view source_lead = "TA0BL2L28D17R8D16L16U16R8BD16D17R28";
// The element leads from the bottom terminal up to the top one: a box for R and L, two plates for C.
constexpr std::string_view box_element_lead = "BR2R55U15R5U20L10D20R5BU20U15L55";
constexpr std::string_view capacitor_lead = "BR2R55U22L8U1R16U1NL16D2L8BU5L8U1R16U1NL16D2L8U23L55";
constexpr std::string_view voltage_arrow = "TA270R40TA290NL6TA250NL6";
constexpr std::string_view current_arrow = "TA0R30TA15NL6TA345NL6";

enum class Element { resistor, coil, capacitor };

struct CircuitRow {
  Element element;
  int top_y;     // the top terminal
  int bottom_y;  // the bottom terminal
  PlacedText source_sign;
  PlacedText frequency;
  PlacedText element_letter;
  PlacedText voltage_label;
  PlacedText current_label;
};

constexpr std::array<CircuitRow, 3> circuit_rows = {{
    {Element::resistor, 55, 105, {483, 77, 32, "≈"}, {470, 75, 35, "f"}, {585, 75, 35, "R"},
     {518, 80, 32, "UR"}, {540, 62, 32, "IR"}},
    {Element::coil, 198, 248, {483, 220, 32, "≈"}, {470, 218, 35, "f"}, {585, 218, 35, "L"},
     {518, 223, 32, "UL"}, {540, 205, 32, "IL"}},
    {Element::capacitor, 341, 391, {483, 363, 32, "≈"}, {470, 363, 35, "f"}, {585, 363, 35, "C"},
     {518, 366, 32, "Uc"}, {540, 348, 32, "Ic"}},
}};

// The filled box that turns the element box of row L into the coil symbol.
constexpr std::array<int, 4> coil_fill = {567, 213, 577, 233};

void set_macro_colour(Platform& p, int colour) { p.draw_macro("C=", {static_cast<double>(colour)}); }

// Leaves the pen at the terminal's centre, where the lead macros start.
void draw_terminal(Program& program, double y) {
  program.platform.draw_circle(terminal_x, y, terminal_radius, program.colours.drawing_colour);
}

void draw_circuit_leads(Program& program, const CircuitRow& row) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  draw_terminal(program, row.top_y);
  set_macro_colour(p, colour);
  p.draw_macro(source_lead);
  draw_terminal(program, row.bottom_y);
  p.draw_macro(row.element == Element::capacitor ? capacitor_lead : box_element_lead);
  if (row.element == Element::coil) p.fill_box(coil_fill[0], coil_fill[1], coil_fill[2], coil_fill[3], colour);
}

void draw_circuit_labels(Program& program, const CircuitRow& row) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  draw_texts_at(p, c.drawing_colour, std::array{row.source_sign, row.frequency, row.element_letter});
  set_macro_colour(p, c.blue_colour);
  move_pen(p, terminal_x, row.top_y + 5);
  p.draw_macro(voltage_arrow);
  draw_text_at(p, c.blue_colour, row.voltage_label);
  set_macro_colour(p, c.red_colour);
  move_pen(p, terminal_x + 10, row.top_y + 5);
  p.draw_macro(current_arrow);
  draw_text_at(p, c.red_colour, row.current_label);
}

constexpr std::string_view title =
    ">>>>   Strom und Spannung bei Widerstand - Spule - Kondensator im Wechselstromkreis   <<<<";

// A heading with the line beneath it.
struct UnderlinedText {
  PlacedText text;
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
  for (const CircuitRow& row : circuit_rows) draw_circuit_leads(program, row);
  for (const CircuitRow& row : circuit_rows) draw_circuit_labels(program, row);
}

void draw_rlc_texts(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text(2, 10, c.blue_colour, 31, spacing, title);
  for (const UnderlinedText& heading : column_headings) draw_underlined(p, c.text_colour, heading);
  for (const UnderlinedText& heading : row_headings) draw_underlined(p, c.drawing_colour, heading);
  draw_texts_at(p, c.drawing_colour, explanations);
  draw_texts_at(p, c.highlight_colour, phase_statements);
}

}  // namespace volt
