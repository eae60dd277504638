// The rules the two generator pages share: the speed keys' limits, the points of a step, the pointer angles.

#include "topics/generation/generator_run.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "topics/generation/generator_pages.h"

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

// The speeds whose delay rounds to no tick (Right four times from the single-phase start, twice from the
// three-phase one), reached a second into the run: where a person watches, every rotor step still stays on
// view for a display frame; headless the rest of the revolution takes no time.
TEST(FastestSpeed, EveryRotorStepIsOnViewForADisplayFrameWhereAPersonWatches) {
  struct Case {
    std::string keys;
    std::int64_t display_frame_us;
  };
  constexpr double seconds_before = 1;
  constexpr double steps_after = 85;  // of the 91, at most six pass in the first second
  const std::int64_t window = display_frame_length_us;
  for (const Case& c : {Case{"1 Right*4", window}, Case{"2 Right*2", window},
                        Case{"1 Right*4", 0}, Case{"2 Right*2", 0}}) {
    testing::ProgramRun r(testing::generator_pages());
    r.host.display_frame = c.display_frame_us;
    r.run(c.keys + " wait:30 n", 1);
    const std::vector<std::int64_t> lengths = testing::run_lengths(r.trace);
    ASSERT_EQ(lengths.size(), 1u) << c.keys;
    const double seconds = static_cast<double>(lengths[0]) / ticks_per_second;
    if (c.display_frame_us > 0) {
      EXPECT_GE(seconds, seconds_before + steps_after * static_cast<double>(c.display_frame_us) / 1e6) << c.keys;
    } else {
      EXPECT_LT(seconds, seconds_before + 0.2) << c.keys;
    }
  }
}

// A repeated run shows in the footer what belongs to a running animation: the speed legend, not the prompt of
// the run before.
TEST(RepeatedRun, TheFooterKeepsOnlyTheSpeedLegend) {
  for (const std::string keys : {"1 wait:45 j", "2 wait:25 j"}) {
    testing::ProgramRun r(testing::generator_pages());
    r.run(keys, 3);
    ASSERT_EQ(testing::run_start_ticks(r.trace).size(), 2u) << keys;
    const int background = r.pixel(300, 470);
    int stray = 0;
    for (int y = 464; y <= 478; ++y)
      for (int x = 261; x <= 550; ++x) stray += r.pixel(x, y) != background;
    EXPECT_EQ(stray, 0) << keys << ": no \"nochmals n/j\", no \"zum Menü = 2 x <┘\", no separators";
    EXPECT_EQ(r.pixel(260, 470), r.program.colours.text_colour) << keys << ": the speed legend's separator";
  }
}

}  // namespace
}  // namespace volt
