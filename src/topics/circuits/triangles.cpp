#include "topics/circuits/triangles.h"

#include <cmath>

namespace volt {

namespace {
constexpr float arrowhead_spread_degrees = 15;
constexpr float full_turn_degrees = 360;
constexpr double angle_arc_radius = 14;
constexpr int label_font = 32;
}  // namespace

void move_pen(Platform& p, int x, int y) { p.draw_macro("BM=,=", {static_cast<double>(x), static_cast<double>(y)}); }

void draw_pointer_from_pen(Platform& p, int colour, float degrees, float length) {
  // Stored as program values, so that a sum such as 51.5 + 15 rounds in the macro as the whole angle does.
  auto upper = static_cast<float>(degrees + arrowhead_spread_degrees);
  const auto lower = static_cast<float>(degrees - arrowhead_spread_degrees);
  // A pointer just below the axis (phase between -15 and 0 degrees) would turn its stroke past a full turn.
  if (upper > full_turn_degrees) upper -= full_turn_degrees;
  p.draw_macro("C=TA=R=", {static_cast<double>(colour), degrees, length});
  p.draw_macro("TA=NL7", {upper});
  p.draw_macro("TA=NL7TA0", {lower});
}

void draw_pointer(Platform& p, int x, int y, int colour, float degrees, float length) {
  move_pen(p, x, y);
  draw_pointer_from_pen(p, colour, degrees, length);
}

void draw_angle_arc(Platform& p, int x, int y, int colour, double start, double end) {
  p.draw_arc(x, y, angle_arc_radius, colour, start, end);
}

void draw_label(Platform& p, double x, double y, int colour, std::string_view text) {
  p.draw_text(std::nearbyint(y), std::nearbyint(x), colour, label_font, 1, text);
}

}  // namespace volt
