#include "topics/circuits/triangles.h"

#include <cmath>

namespace volt {

namespace {
constexpr double angle_arc_radius = 14;
constexpr int label_font = 32;
}  // namespace

void draw_angle_arc(Platform& p, int x, int y, int colour, double start, double end) {
  p.draw_arc(x, y, angle_arc_radius, colour, start, end);
}

void draw_label(Platform& p, double x, double y, int colour, std::string_view text) {
  p.draw_text(std::nearbyint(y), std::nearbyint(x), colour, label_font, 1, text);
}

}  // namespace volt
