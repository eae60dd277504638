// The tone queue on its own, and the beep and the tones as the program plays them.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/platform.h"
#include "platform/sound/tone_queue.h"
#include "support/test_host.h"

namespace volt {
namespace {

using testing::TestHost;

TEST(ToneQueue, ATonePlaysAfterTheLastQueuedOrAtOnceAndEndedOnesAreForgotten) {
  ToneQueue q;
  EXPECT_FALSE(q.last_end_us());
  EXPECT_EQ(q.add(1'000, 500), 1'500) << "nothing queued: from now";
  EXPECT_EQ(q.add(1'200, 300), 1'800) << "after the one before, not from now";
  q.drop_finished(1'499);
  EXPECT_EQ(q.first_end_us(), 1'500);
  q.drop_finished(1'500);
  EXPECT_EQ(q.first_end_us(), 1'800) << "a tone that ends now has ended";
  EXPECT_EQ(q.last_end_us(), 1'800);
  q.drop_finished(5'000);
  EXPECT_FALSE(q.last_end_us());
  EXPECT_EQ(q.add(6'000, 100), 6'100) << "after a gap: from now again";
}

TEST(ToneQueue, ItHoldsItsCapacityAndHasRoomOnceTheFirstHasEnded) {
  ToneQueue q;
  for (std::size_t k = 0; k < ToneQueue::capacity; ++k) {
    EXPECT_FALSE(q.full()) << k;
    q.add(0, 10);
  }
  EXPECT_TRUE(q.full());
  EXPECT_EQ(q.first_end_us(), 10);
  EXPECT_EQ(q.last_end_us(), 10 * static_cast<std::int64_t>(ToneQueue::capacity));
  q.drop_finished(q.first_end_us());
  EXPECT_FALSE(q.full());
  EXPECT_EQ(q.add(10, 10), 10 * static_cast<std::int64_t>(ToneQueue::capacity) + 10);
}

class ToneTest : public ::testing::Test {
 protected:
  TestHost host;
  std::unique_ptr<Platform> p = std::make_unique<Platform>(host);
};

TEST_F(ToneTest, ABeepSoundsFourAndAHalfTicksAndReturnsAfterEight) {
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

TEST_F(ToneTest, TonesQueueWithoutWaitingAndAreTraced) {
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

TEST_F(ToneTest, AFullToneQueueMakesTheProgramWaitForRoom) {
  for (std::size_t k = 0; k < Platform::tone_queue_capacity + 1; ++k) p->play_tone(440, 2);
  EXPECT_GE(host.time_us(), static_cast<std::int64_t>(2 * microseconds_per_tick) - 1);
}

TEST_F(ToneTest, FinishingTheTonesWaitsForTheLastToEnd) {
  p->finish_tones();
  EXPECT_EQ(host.time_us(), 0) << "nothing queued, nothing to wait for";
  p->play_tone(1046, 3);
  p->play_tone(440, 5);
  p->finish_tones();
  EXPECT_NEAR(static_cast<double>(host.time_us()), 8 * microseconds_per_tick, 2.0);
}

TEST_F(ToneTest, TonesOutOfRangeAreClampedAndANegativeLengthIsNone) {
  p->play_tone(5, 1);
  p->play_tone(40'000, -3);
  ASSERT_EQ(host.tones.size(), 2u);
  EXPECT_EQ(host.tones[0].hz, 37);
  EXPECT_EQ(host.tones[1].hz, 32767);
  EXPECT_EQ(host.tones[1].duration_us, 0);
}

}  // namespace
}  // namespace volt
