// The pacing of the screen's showings while the program draws between waits (the same rules in a running
// program: PresentPacing* in tests/platform/keys/waits_test.cpp).

#include <gtest/gtest.h>

#include "platform/screen/present_pacing.h"

namespace volt {
namespace {

TEST(PresentPacingRule, TheNextShowingIsAnIntervalAfterTheLastOrAsLongAfterItAsItTook) {
  struct Case {
    std::int64_t start, end;  // of the last showing
    std::int64_t next;
  };
  const std::int64_t i = present_interval_us;
  for (const Case c : {Case{0, 0, i}, Case{1'000, 2'000, 1'000 + i}, Case{0, i / 2, i},
                       Case{0, 30'000, 60'000}, Case{100'000, 220'000, 340'000}}) {
    PresentPacing pacing;
    pacing.shown(c.start, c.end);
    EXPECT_EQ(pacing.next_us(), c.next) << c.start << " to " << c.end;
    EXPECT_FALSE(pacing.due(c.next - 1));
    EXPECT_TRUE(pacing.due(c.next));
  }
}

TEST(PresentPacingRule, AfterAWaitTheFirstShowingWhileDrawingIsAnIntervalAwayAndNeverSooner) {
  PresentPacing pacing;
  EXPECT_TRUE(pacing.due(0)) << "before anything was shown";
  pacing.woke(50'000);
  EXPECT_FALSE(pacing.due(50'000 + present_interval_us - 1));
  EXPECT_TRUE(pacing.due(50'000 + present_interval_us));
  pacing.shown(0, 200'000);  // a slow showing keeps its own, later time
  pacing.woke(210'000);
  EXPECT_EQ(pacing.next_us(), 400'000);
}

}  // namespace
}  // namespace volt
