// Timed waits, and the screen shown while the program waits and draws.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/platform.h"
#include "support/test_host.h"

namespace volt {
namespace {

using testing::TestHost;

TEST(DelayTicks, SecondsRoundToWholeTicks) {
  struct Case {
    double seconds;
    std::int64_t ticks;
  };
  for (const Case c : {Case{0.2, 4}, Case{0.05, 1}, Case{0.02, 0}, Case{0.1, 2}, Case{0.4, 7}, Case{1.0, 18},
                       Case{0, 0}, Case{-3, 0}}) {
    EXPECT_EQ(delay_ticks(c.seconds), c.ticks) << c.seconds << " s";
  }
}

class WaitTest : public ::testing::Test {
 protected:
  TestHost host;
  std::unique_ptr<Platform> p = std::make_unique<Platform>(host);
};

TEST_F(WaitTest, ADelayCountsTickChangesSoItsFirstTickMayBePartial) {
  host.set_time_us(tick_start_us(10) + 40'000);  // 40 ms into tick 10
  p->delay(0.2);
  EXPECT_EQ(host.time_us(), tick_start_us(14));
}

TEST_F(WaitTest, ADelayOfZeroTicksReturnsAtOnce) {
  host.set_time_us(12'345);
  p->delay(0.02);
  EXPECT_EQ(host.time_us(), 12'345);
}

// Where a person watches, a delay too short for a tick still shows the picture and keeps it for one display
// frame; a delay of no time at all, and every delay of the headless host, stay instant.
TEST(DelayOnView, APositiveDelayOfZeroTicksHoldsThePictureForTheHostsDisplayFrame) {
  struct Case {
    std::int64_t display_frame_us;
    double seconds;
    std::int64_t waited_us;
  };
  const std::int64_t window = display_frame_length_us;
  for (const Case c : {Case{window, 0.01, window}, Case{window, 0, 0}, Case{0, 0.01, 0}}) {
    TestHost host;
    host.display_frame = c.display_frame_us;
    const std::unique_ptr<Platform> p = std::make_unique<Platform>(host);
    host.set_time_us(tick_start_us(3));
    p->set_pixel({1, 1}, 4);  // the first drawing step may show the screen at once
    p->set_pixel({2, 1}, 4);  // but not the next one, so soon after
    const int presented = host.frames_presented;
    p->delay(c.seconds);
    EXPECT_EQ(host.time_us() - tick_start_us(3), c.waited_us) << c.display_frame_us << " us, " << c.seconds << " s";
    EXPECT_EQ(host.frames_presented > presented, c.waited_us > 0) << "the picture is shown while it is held";
  }
  // A delay of a tick or more is unchanged by the display frame.
  TestHost host;
  host.display_frame = display_frame_length_us;
  const std::unique_ptr<Platform> p = std::make_unique<Platform>(host);
  host.set_time_us(tick_start_us(10) + 40'000);
  p->delay(0.2);
  EXPECT_EQ(host.time_us(), tick_start_us(14));
}

TEST_F(WaitTest, AKeyPressDoesNotEndADelay) {
  host.press_at(30'000, KeyPress{'a', 0});
  p->delay(0.2);
  EXPECT_EQ(host.time_us(), tick_start_us(4));
  EXPECT_EQ(p->read_key(), "a");
}

TEST_F(WaitTest, TheScreenIsShownDuringAWait) {
  p->set_pixel({1, 1}, 4);  // the first drawing step may show the screen at once
  p->set_pixel({2, 1}, 4);  // but not the next one, so soon after
  const int before = host.frames_presented;
  p->delay(0.1);
  EXPECT_GT(host.frames_presented, before);
}

TEST(PresentPacing, DrawingThatRunsLongIsShownAtMostOnceAFrameAndAtMostHalfTheTime) {
  struct Case {
    std::int64_t present_cost_us;
    std::int64_t most_presents;  // in the 2 s of drawing below
  };
  // Cheap showing: once per 16 ms interval. Costly showing: the drawing gets at least as much time as showing.
  for (const Case c : {Case{0, 2'000'000 / present_interval_us + 1}, Case{1'000, 2'000'000 / present_interval_us + 1},
                       Case{30'000, 2'000'000 / 60'000 + 1}, Case{120'000, 2'000'000 / 240'000 + 1}}) {
    TestHost host;
    host.advance_per_read_us = 50;  // drawing takes real time
    host.present_cost_us = c.present_cost_us;
    Platform p(host);
    int presented = 0;
    std::int64_t presenting_us = 0;
    while (host.time_us() < 2'000'000) {
      const int before = host.frames_presented;
      p.set_pixel({1, 1}, static_cast<int>(host.time_us() % 15) + 1);
      if (host.frames_presented > before) {
        ++presented;
        presenting_us += c.present_cost_us;
      }
    }
    EXPECT_LE(presented, c.most_presents) << "present cost " << c.present_cost_us << " us";
    EXPECT_GE(presented, c.most_presents / 2) << "the progress is still shown, cost " << c.present_cost_us << " us";
    EXPECT_LE(presenting_us, host.time_us() / 2 + c.present_cost_us) << "cost " << c.present_cost_us << " us";
  }
}

TEST(PresentPacing, AWaitShowsTheFinalPictureWhateverTheLastShowingCost) {
  TestHost host;
  host.present_cost_us = 40'000;
  Platform p(host);
  p.set_pixel({1, 1}, 4);  // shown at once, and the next showing while drawing is 80 ms away
  p.set_pixel({2, 1}, 4);
  const int before = host.frames_presented;
  p.delay(0.06);
  EXPECT_EQ(host.frames_presented, before + 1) << "one picture for the wait, however soon after the last";
}

TEST(PresentPacing, APassAfterAKeyIsOnePictureUnlessItRunsLong) {
  struct Case {
    int pixels_drawn;
    std::int64_t us_per_clock_read;
    int fewest_pictures, most_pictures;
  };
  // Drawing reads the clock every 64 event checks: 2,000 pixels are some 32 reads, 0.3 ms, 3 ms or 64 ms here.
  for (const Case c : {Case{2'000, 10, 1, 1}, Case{2'000, 100, 1, 1}, Case{2'000, 2'000, 3, 6}}) {
    TestHost host;
    Platform p(host);
    host.press_at(50'000, KeyPress{'a', 0});
    p.wait_for_key();
    EXPECT_EQ(p.read_key(), "a");
    host.advance_per_read_us = c.us_per_clock_read;
    const int before = host.frames_presented;
    for (int i = 0; i < c.pixels_drawn; ++i) p.set_pixel({i % 640, i / 640}, 4);
    host.advance_per_read_us = 0;
    p.delay(0.06);
    const int pictures = host.frames_presented - before;
    EXPECT_GE(pictures, c.fewest_pictures) << c.us_per_clock_read << " us a clock read";
    EXPECT_LE(pictures, c.most_pictures) << c.us_per_clock_read << " us a clock read";
  }
}

}  // namespace
}  // namespace volt
