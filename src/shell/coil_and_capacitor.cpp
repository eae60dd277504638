#include "shell/coil_and_capacitor.h"

namespace volt {

// The sum is formed in double and rounded once, when it is stored, like every program value.
float step_up(float value, const SteppedRange& range) {
  const auto raised = static_cast<float>(value + range.step);
  return raised > range.high ? range.high : raised;
}

float step_down(float value, const SteppedRange& range) {
  const auto lowered = static_cast<float>(value - range.step);
  return lowered < range.low ? range.low : lowered;
}

void inductance_down(CoilAndCapacitor& parts) { parts.inductance = step_down(parts.inductance, inductance_range); }
void inductance_up(CoilAndCapacitor& parts) { parts.inductance = step_up(parts.inductance, inductance_range); }
void capacitance_down(CoilAndCapacitor& parts) { parts.capacitance = step_down(parts.capacitance, capacitance_range); }
void capacitance_up(CoilAndCapacitor& parts) { parts.capacitance = step_up(parts.capacitance, capacitance_range); }

}  // namespace volt
