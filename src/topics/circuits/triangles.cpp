/*
 * Draws the angle arcs and labels of the phasor triangles, and lifts a label that would run into a
 * values panel.
 */
#include "topics/circuits/triangles.h"

#include <cmath>

namespace volt {

namespace {
constexpr double angle_arc_radius = 14;
constexpr int label_height = 8;  // the rows of the label font
}  // namespace

void draw_angle_arc(Platform& p, int x, int y, int colour, double start, double end) {
  p.draw_arc({x, y}, angle_arc_radius, colour, start, end);
}

void draw_label(Platform& p, double x, double y, int colour, std::string_view text) {
  p.draw_text({std::nearbyint(x), std::nearbyint(y)}, colour, TextFont::label, text);
}

void draw_label_above_panel(Platform& p, double x, double y, int colour, std::string_view text,
                            const ValuesPanel& panel) {
  // The test uses the rounded position, the one draw_label draws at. A label with top 150 fills
  // rows 150 to 157, so it reaches a panel starting at 157 but not one at 158.
  const double left = std::nearbyint(x);
  const double top = std::nearbyint(y);
  const bool reaches_panel = left <= values_panel_right_x && top + label_height > panel.top && top <= panel.bottom;
  draw_label(p, x, reaches_panel ? panel.top - label_height : y, colour, text);
}

}  // namespace volt
