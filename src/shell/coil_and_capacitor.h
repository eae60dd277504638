#pragma once
// The inductance and the capacitance that F5 ... F8 change: on the series and the parallel circuit pages, and
// on the series L-C page of the reactance topic, which calls the same operations and then retunes itself. The
// XL and Xc pages keep L and C within the same limits. Each page sets its own start values at entry.

#include "shell/value_steps.h"

namespace volt {

inline constexpr SteppedRange inductance_range{0.03f, 0.8f, 0.01};    // H
inline constexpr SteppedRange capacitance_range{3e-8f, 8e-7f, 1e-8};  // F

struct CoilAndCapacitor {
  float inductance = 0;   // H
  float capacitance = 0;  // F
};

void inductance_down(CoilAndCapacitor& parts);   // F5
void inductance_up(CoilAndCapacitor& parts);     // F6
void capacitance_down(CoilAndCapacitor& parts);  // F7
void capacitance_up(CoilAndCapacitor& parts);    // F8

}  // namespace volt
