#pragma once
// The rule of the value keys: a value changed by a fixed step and kept within its limits.

namespace volt {

// A step beyond a limit lands on it.
struct SteppedRange {
  float low;
  float high;
  double step;
};

float step_up(float value, const SteppedRange& range);
float step_down(float value, const SteppedRange& range);

// The same range with its step as a single-precision constant, as some pages add it: from some values the sum
// then rounds to a neighbouring stored value.
constexpr SteppedRange with_single_precision_step(SteppedRange range) {
  range.step = static_cast<float>(range.step);
  return range;
}

}  // namespace volt
