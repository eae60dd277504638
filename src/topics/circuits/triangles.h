#pragma once
// The pieces the phasor triangles of the circuit pages are drawn with besides their pointers: angle arcs and
// labels.

#include <string_view>

#include "platform/platform.h"
#include "shell/pointers.h"
#include "topics/circuits/circuit_panels.h"

namespace volt {

// The arc of radius 14 that marks the phase angle, counter-clockwise from start to end (radians).
void draw_angle_arc(Platform& p, int x, int y, int colour, double start, double end);

// A label of a pointer in the label font, at its position rounded ties to even.
void draw_label(Platform& p, double x, double y, int colour, std::string_view text);

// A label that can start left of the values panel's right edge. The panel is cleared after the triangles, so
// where the label's rows would reach into it, it is lifted to end just above the panel, and stays whole.
void draw_label_above_panel(Platform& p, double x, double y, int colour, std::string_view text,
                            const ValuesPanel& panel);

}  // namespace volt
