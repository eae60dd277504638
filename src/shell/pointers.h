#pragma once
// The pointers of the phasor diagrams and triangles: a line with its arrowhead, as every topic draws them.

#include <string_view>

#include "platform/platform.h"

namespace volt {

// The rotation angles of the two 7-pixel arrowhead strokes, 15 degrees either side of the pointer; the upper
// one is brought back below a full turn.
struct ArrowheadAngles {
  float upper = 0;
  float lower = 0;
};
ArrowheadAngles arrowhead_angles(float pointer_angle);

// Pen to (x, y) without drawing.
void move_pen(Platform& p, double x, double y);

// The colour of the macros that follow.
void set_macro_colour(Platform& p, int colour);

// Pen to (x, y) without drawing, then the arrow's macro.
void draw_arrow(Platform& p, double x, double y, std::string_view arrow);

// From the pen: a line of the length (pixels) at the angle (degrees counter-clockwise; both rounded by the
// macro) and its arrowhead, drawn back from the tip. The pen stays at the tip, so the next pointer of a triangle
// starts there; the rotation is left at 0.
void draw_pointer_from_pen(Platform& p, int colour, float degrees, float length);
void draw_pointer(Platform& p, double x, double y, int colour, float degrees, float length);

}  // namespace volt
