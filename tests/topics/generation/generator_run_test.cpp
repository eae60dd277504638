// The rules the two generator pages share: the speed keys' limits, the points of a step, the pointer angles.

#include "topics/generation/generator_run.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace volt {
namespace {

TEST(TraceSpeed, RightNeverGoesBelowTenMillisecondsAndLeftHasNoLimit) {
  GeneratorRun run{.trace_delay = single_phase_start_delay};
  std::vector<float> faster;
  for (int k = 0; k < 6; ++k) {
    trace_faster(run);
    faster.push_back(run.trace_delay);
  }
  const std::vector<float> expected = {0.08f, 0.06f, 0.04f, 0.02f, 0.01f, 0.01f};
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(faster[k], expected[k], 1e-6) << "press " << k + 1;
  for (int k = 0; k < 200; ++k) trace_slower(run);
  EXPECT_NEAR(run.trace_delay, 4.01f, 1e-4);
}

TEST(TraceSpeed, FromTheThreePhaseStartTwoRightPressesReachTheShortestDelay) {
  GeneratorRun run{.trace_delay = three_phase_start_delay};
  trace_faster(run);
  EXPECT_NEAR(run.trace_delay, 0.03f, 1e-6);
  trace_faster(run);
  EXPECT_NEAR(run.trace_delay, shortest_trace_delay, 1e-6);
}

TEST(AnimationStep, FourPointsAStepAndASinglePointAt360) {
  for (const auto& [theta, end] : std::vector<std::pair<float, float>>{{0, 3}, {88, 91}, {356, 359}, {360, 360}})
    EXPECT_EQ(inner_trace_end(theta), end) << theta;
}

TEST(PointerAngles, ALeadingPointerIsBroughtBackOnlyAbove360) {
  for (const auto& [theta, lead, angle] : std::vector<std::tuple<float, float, float>>{
           {0, 240, 240}, {116, 240, 356}, {120, 240, 360}, {124, 240, 4}, {240, 120, 360}, {244, 120, 4},
           {360, 240, 240}, {360, 120, 120}})
    EXPECT_EQ(leading_pointer_angle(theta, lead), angle) << theta << " + " << lead;
}

TEST(PointerAngles, OnlyTheUpperArrowheadStrokeWraps) {
  for (const auto& [pointer, upper, lower] : std::vector<std::tuple<float, float, float>>{
           {0, 15, -15}, {344, 359, 329}, {345, 0, 330}, {360, 15, 345}})
  {
    const ArrowheadAngles head = arrowhead_angles(pointer);
    EXPECT_EQ(head.upper, upper) << pointer;
    EXPECT_EQ(head.lower, lower) << pointer;
  }
}

}  // namespace
}  // namespace volt
