/*
 * Draws pointers and arrows as macro strings in which each "=" takes the next value of the list.
 * Position, colour and rotation stay with the platform between macros, so the order of calls
 * matters.
 */
#include "shell/pointers.h"

namespace volt {

namespace {
constexpr float arrowhead_spread_degrees = 15;
constexpr float full_turn_degrees = 360;
}  // namespace

ArrowheadAngles arrowhead_angles(float pointer_angle) {
  // Kept as single-precision sums, so that a sum such as 51.5 + 15 rounds in the macro as the whole angle does.
  float upper = pointer_angle + arrowhead_spread_degrees;
  // 350 + 15 = 365 becomes 5. The lower angle is not wrapped: 10 gives -5.
  if (upper >= full_turn_degrees) upper -= full_turn_degrees;
  return {upper, pointer_angle - arrowhead_spread_degrees};
}

void move_pen(Platform& p, double x, double y) { p.draw_macro("BM=,=", {x, y}); }

void set_macro_colour(Platform& p, int colour) { p.draw_macro("C=", {static_cast<double>(colour)}); }

void draw_arrow(Platform& p, double x, double y, std::string_view arrow) {
  move_pen(p, x, y);
  p.draw_macro(arrow);
}

void draw_pointer_from_pen(Platform& p, int colour, float degrees, float length) {
  const ArrowheadAngles head = arrowhead_angles(degrees);
  // For 30 degrees the head's strokes are turned to 45 and 15; N brings the pen back to the tip
  // after each.
  p.draw_macro("C=TA=R=TA=NL7TA=NL7TA0", {static_cast<double>(colour), degrees, length, head.upper, head.lower});
}

void draw_pointer(Platform& p, double x, double y, int colour, float degrees, float length) {
  move_pen(p, x, y);
  draw_pointer_from_pen(p, colour, degrees, length);
}

}  // namespace volt
