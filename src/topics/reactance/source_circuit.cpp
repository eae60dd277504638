#include "topics/reactance/source_circuit.h"

#include <array>
#include <string_view>

#include "shell/pointers.h"

namespace volt {

namespace {

constexpr double terminal_x = 515;
constexpr double terminal_radius = 2;
constexpr int terminal_distance = 50;

// The source lead from the top terminal round the source square to the bottom terminal, all relative moves.
constexpr std::string_view source_lead = "TA0BL2L28D17R8D16L16U16R8BD16D17R28";
// The element leads from the bottom terminal back up to the top one: a box for R and L, two plates for C.
constexpr std::string_view box_element_lead = "BR2R55U15R5U20L10D20R5BU20U15L55";
constexpr std::string_view capacitor_lead = "BR2R55U22L8U1R16U1NL16D2L8BU5L8U1R16U1NL16D2L8U23L55";
constexpr std::string_view voltage_arrow = "TA270R40TA290NL6TA250NL6";
constexpr std::string_view current_arrow = "TA0R30TA15NL6TA345NL6";

// Filled, the element box becomes the coil symbol.
constexpr int coil_left = 567;
constexpr int coil_right = 577;
constexpr int coil_top_dy = 15;
constexpr int coil_bottom_dy = 35;

// Leaves the pen at the terminal's centre, where the lead macros start.
void draw_terminal(Program& program, int y) {
  program.platform.draw_circle({terminal_x, y}, terminal_radius, program.colours.drawing_colour);
}

void draw_leads(Program& program, int top_y, CircuitElement element) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  draw_terminal(program, top_y);
  set_macro_colour(p, colour);
  p.draw_macro(source_lead);
  draw_terminal(program, top_y + terminal_distance);
  p.draw_macro(element == CircuitElement::capacitor ? capacitor_lead : box_element_lead);
  if (element == CircuitElement::coil)
    p.fill_box({coil_left, top_y + coil_top_dy}, {coil_right, top_y + coil_bottom_dy}, colour);
}

}  // namespace

void draw_source_circuit(Program& program, int top_y, CircuitElement element, const SourceCircuitLabels& labels) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  draw_leads(program, top_y, element);
  draw_texts_at(p, c.drawing_colour, std::array{labels.source_sign, labels.frequency, labels.element_letter});
  set_macro_colour(p, c.blue_colour);
  draw_arrow(p, terminal_x, top_y + 5, voltage_arrow);
  draw_text_at(p, c.blue_colour, labels.voltage);
  set_macro_colour(p, c.red_colour);
  draw_arrow(p, terminal_x + 10, top_y + 5, current_arrow);
  draw_text_at(p, c.red_colour, labels.current);
}

}  // namespace volt
