#pragma once
// The numbers of the power page apart from its drawing: the key that differs from the amplitude page, the power
// triangle in pixels, and the powers shown in the result lines. The curves have the amplitude page's scale of
// 1.25 V or mA per pixel.

#include "shell/pointers.h"
#include "shell/program.h"
#include "shell/sine_graph.h"

namespace volt {

// Right: the selected signal's phase one degree back; below 0 it goes on from 359.
void power_phase_right(SignalSelection& s);

// The pointers of the power triangle, in pixels; P and Q may be negative.
struct PowerTriangle {
  float delta = 0;  // phi(U) - phi(I), degrees
  float s = 0;
  float p = 0;
  float q = 0;
};
PowerTriangle compute_power_triangle(const SignalSelection& s);

// The arrowhead of the apparent-power pointer, with both strokes kept within the macro's -360 ... 360.
ArrowheadAngles power_arrowhead_angles(float delta);

// The phase shown for S: a difference above 180 degrees is shown as the negative angle.
float shown_power_phase(float delta);

// How far above the zero line of the lower graph the mean of p(t) lies, in pixels.
float mean_power_height(const SignalSelection& s, float apparent_length);

struct PowerResults {
  float ueff = 0;  // V
  float ieff = 0;  // mA
  float sva = 0;   // VA
  float cos_delta = 0;
  float sin_delta = 0;
  float p = 0;  // W
  float q = 0;  // var
  float phi_s = 0;
};
PowerResults compute_power_results(const SignalSelection& s, float delta);

}  // namespace volt
