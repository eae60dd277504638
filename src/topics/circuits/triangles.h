#pragma once
// The pieces the phasor triangles of the circuit pages are drawn with besides their pointers: angle arcs and
// labels.

#include <string_view>

#include "platform/platform.h"
#include "shell/pointers.h"

namespace volt {

// The arc of radius 14 that marks the phase angle, counter-clockwise from start to end (radians).
void draw_angle_arc(Platform& p, int x, int y, int colour, double start, double end);

// A label of a pointer in font 32, at its position rounded ties to even.
void draw_label(Platform& p, double x, double y, int colour, std::string_view text);

}  // namespace volt
