#pragma once
// The pieces the phasor triangles of the circuit pages are drawn with: pointers with arrowheads, angle arcs and
// labels.

#include <string_view>

#include "platform/platform.h"

namespace volt {

// Pen to (x, y) without drawing.
void move_pen(Platform& p, int x, int y);

// From the pen: a line of the length (pixels) at the angle (degrees counter-clockwise; both rounded by the
// macro) and its arrowhead, two 7-pixel strokes drawn back from the tip at the angle + 15 and - 15. The pen
// stays at the tip, so the next pointer of a triangle starts there; the rotation is left at 0.
void draw_pointer_from_pen(Platform& p, int colour, float degrees, float length);
void draw_pointer(Platform& p, int x, int y, int colour, float degrees, float length);

// The arc of radius 14 that marks the phase angle, counter-clockwise from start to end (radians).
void draw_angle_arc(Platform& p, int x, int y, int colour, double start, double end);

// A label of a pointer in font 32, at its position rounded ties to even.
void draw_label(Platform& p, double x, double y, int colour, std::string_view text);

}  // namespace volt
