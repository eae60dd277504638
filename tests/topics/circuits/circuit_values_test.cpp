// The value operations the circuit pages and the series L-C page share, and the scale tables at their bounds.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "shell/coil_and_capacitor.h"
#include "topics/circuits/parallel_page.h"
#include "topics/circuits/series_page.h"

namespace volt {
namespace {

// An operation changes its argument in place by a step of 0.01 or 1e-8. Starts half a step from a
// limit show the clamping: 0.795 + 0.01 would be 0.805, and 0.8 must come out. Starts on a limit
// must stay there.
TEST(CoilAndCapacitor, StepsStopExactlyOnTheLimits) {
  struct Case {
    void (*operation)(CoilAndCapacitor&);
    CoilAndCapacitor start;
    CoilAndCapacitor expected;
  };
  const std::vector<Case> cases = {
      {inductance_up, {0.795f, 1e-7f}, {0.8f, 1e-7f}},    {inductance_up, {0.8f, 1e-7f}, {0.8f, 1e-7f}},
      {inductance_down, {0.035f, 1e-7f}, {0.03f, 1e-7f}}, {inductance_down, {0.03f, 1e-7f}, {0.03f, 1e-7f}},
      {capacitance_up, {0.5f, 7.95e-7f}, {0.5f, 8e-7f}},  {capacitance_up, {0.5f, 8e-7f}, {0.5f, 8e-7f}},
      {capacitance_down, {0.5f, 3.5e-8f}, {0.5f, 3e-8f}}, {capacitance_down, {0.5f, 3e-8f}, {0.5f, 3e-8f}},
      {inductance_up, {0.5f, 5e-7f}, {0.51f, 5e-7f}},     {capacitance_down, {0.5f, 5e-7f}, {0.5f, 4.9e-7f}},
  };
  for (const Case& c : cases) {
    // The operation works on a copy, so the messages below can still name the start value.
    CoilAndCapacitor parts = c.start;
    c.operation(parts);
    // Both values are compared exactly. An operation that also touched the other part would fail,
    // and so would a limit that is only nearly reached.
    EXPECT_EQ(parts.inductance, c.expected.inductance) << c.start.inductance;
    EXPECT_EQ(parts.capacitance, c.expected.capacitance) << c.start.capacitance;
  }
}

// The nearest float on either side of a bound: below(3000) is about 2999.9998. The second argument
// only gives the direction, so above needs an x under 1e9.
float below(float x) { return std::nextafter(x, 0.0f); }
float above(float x) { return std::nextafter(x, 1e9f); }

TEST(CircuitScales, ReactanceScalesChangeAtTheirBounds) {
  struct Case {
    float (*scale)(float);
    float value;
    float expected;
  };
  // A bound already belongs to the next scale, so 3000 gives 30 and the float before it 20. The
  // two tables part at the top: the R-L scale is still 80 at 30000, where the R-C scale has
  // reached 300.
  const std::vector<Case> cases = {
      {series_rl_resistance_scale, below(3000), 20},   {series_rl_resistance_scale, 3000, 30},
      {series_rl_resistance_scale, 4500, 40},          {series_rl_resistance_scale, below(6000), 40},
      {series_rl_resistance_scale, 6000, 80},          {series_rl_resistance_scale, 30000, 80},
      {series_rc_resistance_scale, below(3000), 20},   {series_rc_resistance_scale, 3000, 30},
      {series_rc_resistance_scale, 6000, 80},          {series_rc_resistance_scale, below(12000), 80},
      {series_rc_resistance_scale, 12000, 120},        {series_rc_resistance_scale, 20000, 200},
      {series_rc_resistance_scale, below(30000), 200}, {series_rc_resistance_scale, 30000, 300},
  };
  for (const Case& c : cases) EXPECT_EQ(c.scale(c.value), c.expected) << c.value;
}

// Currents compare with "<", conductances with "<=": Iges of exactly 0.18 A already takes the second scale,
// Y of exactly 1.5 mS still the first.
TEST(CircuitScales, CurrentBoundsBelongToTheNextScaleConductanceBoundsToTheirOwn) {
  struct Case {
    float (*scale)(float);
    float value;
    float expected;
  };
  // Each current scale is half the one before, from 1000 down to 15.625, and all of these are
  // exact as floats. The conductance bounds up to 0.024 all give the same length: 0.0015 * 80000 =
  // 120 pixels, and 0.024 * 5000 = 120 as well. Just above a bound the length falls to about 60.
  const std::vector<Case> cases = {
      {parallel_rl_current_scale, below(0.18f), 1000},
      {parallel_rl_current_scale, 0.18f, 500},
      {parallel_rl_current_scale, 0.3f, 250},
      {parallel_rl_current_scale, 0.6f, 125},
      {parallel_rl_current_scale, 1.2f, 62.5f},
      {parallel_rl_current_scale, 2, 31.25f},
      {parallel_rl_current_scale, below(4), 31.25f},
      {parallel_rl_current_scale, 4, 15.625f},
      {parallel_rc_current_scale, below(0.17f), 1000},
      {parallel_rc_current_scale, 0.17f, 500},
      {parallel_rc_current_scale, 0.29f, 250},
      {parallel_rc_current_scale, 0.56f, 125},
      {parallel_rc_current_scale, 1.2f, 62.5f},
      {conductance_scale, 0.0015f, 80000},
      {conductance_scale, above(0.0015f), 40000},
      {conductance_scale, 0.003f, 40000},
      {conductance_scale, 0.006f, 20000},
      {conductance_scale, 0.012f, 10000},
      {conductance_scale, 0.024f, 5000},
      {conductance_scale, above(0.024f), 2500},
  };
  for (const Case& c : cases) EXPECT_EQ(c.scale(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace volt
