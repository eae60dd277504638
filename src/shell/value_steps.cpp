#include "shell/value_steps.h"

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

}  // namespace volt
