#include "hosts/common/catch_up_host.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace volt {
namespace {

using testing::TestHost;

// While the script plays, nothing reaches the real host but the presses the program took; the program's clock
// jumps over every wait. At the answer the last picture is shown once and time goes on from the virtual clock.
TEST(CatchUpHost, PlaysUnseenThenHandsOverTheLastPictureAndItsClock) {
  TestHost real;
  real.display_frame = 16'667;
  real.keep_taken = true;
  real.set_time_us(5'000);
  CatchUpHost host(real);
  Canvas::Pixels pixels{};
  Palette palette{};
  const Frame frame{pixels, palette};

  EXPECT_EQ(host.display_frame_us(), 0);
  host.present(frame);
  host.sleep_until(45'000'000);
  host.queue_tone(440, 100'000);
  host.key_taken(testing::char_key('1'));
  EXPECT_EQ(host.now_us(), 45'000'000);
  EXPECT_EQ(real.frames_presented, 0);
  EXPECT_TRUE(real.tones.empty());
  ASSERT_EQ(real.taken.size(), 1u);
  EXPECT_EQ(real.time_us(), 5'000);

  host.script_answered();
  EXPECT_FALSE(host.catching_up());
  EXPECT_EQ(host.caught_up_us(), 45'000'000);
  EXPECT_EQ(real.frames_presented, 1);
  EXPECT_EQ(host.display_frame_us(), 16'667);

  // From here on the real host's time, moved to program time.
  host.sleep_until(45'100'000);
  EXPECT_EQ(real.time_us(), 105'000);
  EXPECT_EQ(host.now_us(), 45'100'000);
  host.queue_tone(440, 100'000);
  host.key_taken(testing::right_key);
  EXPECT_EQ(real.tones.size(), 1u);
  EXPECT_EQ(real.taken.size(), 2u);
  host.script_answered();  // only the first answer hands over
  EXPECT_EQ(real.frames_presented, 1);
}

}  // namespace
}  // namespace volt
