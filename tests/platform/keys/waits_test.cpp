// Timed waits, the beep and the tone queue.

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

TEST_F(WaitTest, ABeepSoundsFourAndAHalfTicksAndReturnsAfterEight) {
  std::ostringstream trace_text;
  JsonTraceWriter trace(trace_text);
  p->set_trace(&trace);
  p->beep();
  ASSERT_EQ(host.tones.size(), 1u);
  EXPECT_EQ(host.tones[0].hz, 800);
  EXPECT_NEAR(static_cast<double>(host.tones[0].duration_us), 4.5 * microseconds_per_tick, 1.0);
  EXPECT_EQ(p->ticks(), 8);
  EXPECT_EQ(trace_text.str(), "{\"t\":0,\"op\":\"beep\"}\n");
}

TEST_F(WaitTest, TonesQueueWithoutWaitingAndAreTraced) {
  std::ostringstream trace_text;
  JsonTraceWriter trace(trace_text);
  p->set_trace(&trace);
  for (const int hz : {523, 784, 523, 659}) p->play_tone(hz, 5);
  EXPECT_EQ(host.time_us(), 0) << "the program goes on while the tones play";
  ASSERT_EQ(host.tones.size(), 4u);
  EXPECT_EQ(host.tones[3].hz, 659);
  EXPECT_EQ(trace_text.str(),
            "{\"t\":0,\"op\":\"tone\",\"hz\":523,\"ticks\":5}\n{\"t\":0,\"op\":\"tone\",\"hz\":784,\"ticks\":5}\n"
            "{\"t\":0,\"op\":\"tone\",\"hz\":523,\"ticks\":5}\n{\"t\":0,\"op\":\"tone\",\"hz\":659,\"ticks\":5}\n");
}

TEST_F(WaitTest, AFullToneQueueMakesTheProgramWaitForRoom) {
  for (std::size_t k = 0; k < Platform::tone_queue_capacity + 1; ++k) p->play_tone(440, 2);
  EXPECT_GE(host.time_us(), static_cast<std::int64_t>(2 * microseconds_per_tick) - 1);
}

TEST_F(WaitTest, FinishingTheTonesWaitsForTheLastToEnd) {
  p->finish_tones();
  EXPECT_EQ(host.time_us(), 0) << "nothing queued, nothing to wait for";
  p->play_tone(1046, 3);
  p->play_tone(440, 5);
  p->finish_tones();
  EXPECT_NEAR(static_cast<double>(host.time_us()), 8 * microseconds_per_tick, 2.0);
}

TEST_F(WaitTest, TheScreenIsShownDuringAWait) {
  p->set_pixel({1, 1}, 4);  // the first drawing step may show the screen at once
  p->set_pixel({2, 1}, 4);  // but not the next one, so soon after
  const int before = host.frames_presented;
  p->delay(0.1);
  EXPECT_GT(host.frames_presented, before);
}

TEST_F(WaitTest, TheScriptSettlesAndTheTimeLimitStopsTheRun) {
  p->set_key_script(KeyScript::parse("a wait:1"));
  p->set_settle_seconds(2.0);
  try {
    for (;;) p->wait_for_key();
  } catch (const EndProgram& end) {
    EXPECT_EQ(end.exit_status, 0);
  }
  EXPECT_EQ(host.time_us(), 3'000'000) << "1 s of pause after the last press, then 2 s of settling";

  TestHost other;
  Platform limited(other);
  limited.set_time_limit_seconds(5.0);
  try {
    for (;;) limited.delay(1.0);
  } catch (const EndProgram& end) {
    EXPECT_EQ(end.exit_status, 3);
  }
  EXPECT_EQ(other.time_us(), 5'000'000);
}

TEST_F(WaitTest, APollingLoopCannotHangAHeadlessRun) {
  p->set_empty_read_pause_us(1000);
  p->set_settle_seconds(2.0);
  int reads = 0;
  try {
    for (;;) {
      (void)p->read_key();
      ++reads;
    }
  } catch (const EndProgram& end) {
    EXPECT_EQ(end.exit_status, 0);
  }
  EXPECT_EQ(reads, 2000);
}

}  // namespace
}  // namespace volt
