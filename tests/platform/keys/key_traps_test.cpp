// Key traps, waits and the keyboard buffer, driven through a host whose key presses arrive at set times.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "support/test_host.h"
#include "support/trap_log.h"

namespace volt {
namespace {

using testing::char_key;
using testing::enter_key;
using testing::f_key;
using testing::right_key;
using testing::make_platform;
using testing::TestHost;

// Microseconds in a millisecond. The host's clock and press_at work in microseconds, the log in
// milliseconds.
constexpr std::int64_t ms = 1000;

using KeyTrapTest = testing::TrapLogTest;

// The end of the delay is fixed in ticks when it starts, so serving the trap at 200 ms must not
// push it beyond tick 18.
TEST_F(KeyTrapTest, TrappedKeyDuringDelayRunsBeforeTheDelayEndsAndTheDelayKeepsItsLength) {
  trap(TrapKey::f5, "F5");
  host.press_at(200 * ms, f_key(5));
  p->delay(1.0);  // 18 ticks from tick 0
  EXPECT_EQ(log, (std::vector<std::string>{"F5@200"}));
  EXPECT_EQ(p->ticks(), 18);
  EXPECT_EQ(host.time_us(), tick_start_us(18));
}

TEST_F(KeyTrapTest, ReadKeyNeverSeesATrappedKeyButSeesItOnceTheTrapIsOff) {
  trap(TrapKey::f5, "F5");
  host.press_at(0, f_key(5));
  host.press_at(0, char_key('a'));
  EXPECT_EQ(p->read_key(), "a");
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(p->read_key(), "");

  p->key_trap_off(TrapKey::f5);
  host.press_at(host.time_us(), f_key(5));
  // The explicit length is needed because the text starts with a zero byte, which would otherwise
  // end the string at once.
  EXPECT_EQ(p->read_key(), std::string("\0\x3f", 2));  // F5's scan code 63
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(KeyTrapTest, DisarmingForgetsAPendingPress) {
  int runs = 0;
  // The key's own press stays pending while its operation runs; switching the trap off then forgets it.
  p->bind_key(TrapKey::f8, [&] {
    ++runs;
    // The first run plans a press 10 ms ahead and waits past it, so it becomes pending. If
    // switching off did not forget it, the operation would run again during the outer delay.
    if (runs == 1) {
      host.press_at(host.time_us() + 10 * ms, f_key(8));
      p->delay(0.2);
      p->key_trap_off(TrapKey::f8);
      p->key_trap_on(TrapKey::f8);
    }
  });
  p->key_trap_on(TrapKey::f8);
  host.press_at(10 * ms, f_key(8));
  p->delay(1.0);
  EXPECT_EQ(runs, 1);
}

// The F5 press at 200 ms has to wait for the first operation, while F6 at 300 ms is served inside
// that operation's own delay. The outer delay is long enough for both F5 runs; the fifth entry is
// the end of the second.
TEST_F(KeyTrapTest, AnOperationIsNotReenteredButOtherTrapsAreServedMeanwhile) {
  int depth = 0, max_depth = 0;
  p->bind_key(TrapKey::f5, [&] {
    ++depth;
    max_depth = std::max(max_depth, depth);
    log.push_back("F5 start@" + std::to_string(host.time_us() / ms));
    p->delay(0.5);
    log.push_back("F5 end@" + std::to_string(host.time_us() / ms));
    --depth;
  });
  p->key_trap_on(TrapKey::f5);
  trap(TrapKey::f6, "F6");
  host.press_at(100 * ms, f_key(5));
  host.press_at(200 * ms, f_key(5));
  host.press_at(300 * ms, f_key(6));
  p->delay(3.0);
  EXPECT_EQ(max_depth, 1);
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], "F5 start@100");
  EXPECT_EQ(log[1], "F6@300");
  EXPECT_TRUE(log[2].starts_with("F5 end@"));
  EXPECT_TRUE(log[3].starts_with("F5 start@"));
  // The offsets cut off "F5 start@" (9 characters) and "F5 end@" (7), leaving the two times to be
  // compared.
  EXPECT_EQ(log[3].substr(9), log[2].substr(7)) << "the second press runs as soon as the first has ended";
}

TEST_F(KeyTrapTest, TypematicRepeatCountsAsFurtherPresses) {
  int rights = 0;
  p->bind_key(TrapKey::right, [&] { ++rights; });
  p->key_trap_on(TrapKey::right);
  for (int k = 0; k < 10; ++k) host.press_at((100 + 30 * k) * ms, right_key);
  p->delay(1.0);
  EXPECT_EQ(rights, 10);
}

TEST_F(KeyTrapTest, TrapsRunBetweenDrawingStepsWhileTheProgramDraws) {
  host.advance_per_read_us = 1;  // every clock read costs a microsecond, as drawing does on a real machine
  int ran_at_step = -1;
  int step = 0;
  p->bind_key(TrapKey::f3, [&] { ran_at_step = step; });
  p->key_trap_on(TrapKey::f3);
  host.press_at(2 * ms, f_key(3));
  for (step = 0; step < 200000 && ran_at_step < 0; ++step) p->set_pixel({step % 640, 5}, 3);
  EXPECT_GT(ran_at_step, 0);
  EXPECT_LT(ran_at_step, 200000) << "the trap ran during the drawing, not after it";
}

// The unread "x" must not end the wait, and it stays in the buffer ahead of "y".
TEST_F(KeyTrapTest, WaitForKeyNeedsANewPressEvenWhenAKeyIsWaiting) {
  host.press_at(0, char_key('x'));
  EXPECT_TRUE(p->key_waiting());
  host.press_at(500 * ms, char_key('y'));
  p->wait_for_key();
  EXPECT_EQ(host.time_us(), 500 * ms);
  EXPECT_EQ(p->read_key(), "x");
  EXPECT_EQ(p->read_key(), "y");
}

// Unlike wait_until_key_waiting, this wait also ends on a trapped press.
TEST_F(KeyTrapTest, WaitForKeyEndsAfterATrappedKeyWhoseOperationHasRun) {
  trap(TrapKey::right, "R");
  host.press_at(300 * ms, right_key);
  p->wait_for_key();
  EXPECT_EQ(log, (std::vector<std::string>{"R@300"}));
  EXPECT_EQ(p->read_key(), "") << "a trapped press leaves nothing to read";
}

TEST_F(KeyTrapTest, WaitUntilKeyWaitingIgnoresTrappedKeysAndLeavesTheKeyUnread) {
  trap(TrapKey::up, "Up");
  host.press_at(100 * ms, KeyPress{0, 72});
  host.press_at(400 * ms, enter_key);
  p->wait_until_key_waiting();
  EXPECT_EQ(host.time_us(), 400 * ms);
  EXPECT_EQ(log, (std::vector<std::string>{"Up@100"}));
  EXPECT_EQ(p->read_key(), "\r");
}

// An extended key reads as a zero byte and its code, here 134 or 0x86. A character key reads as
// text, so code 129 comes back as "ü".
TEST_F(KeyTrapTest, ExtendedAndOrdinaryKeysReadAsTheirCodes) {
  host.press_at(0, KeyPress{0, 134});  // F12, not trapped
  host.press_at(0, KeyPress{129, 0});  // ü
  host.press_at(0, enter_key);
  EXPECT_EQ(p->read_key(), std::string("\0\x86", 2));
  EXPECT_EQ(p->read_key(), "ü");
  EXPECT_EQ(p->read_key(), "\r");
  EXPECT_EQ(p->read_key(), "");
}

// The mark that an operation is running must be cleared when it throws. Otherwise the second press
// would stay pending and the second delay would end without an exception.
TEST_F(KeyTrapTest, AnExceptionFromAnOperationLeavesTheTrapUsable) {
  int runs = 0;
  p->bind_key(TrapKey::f10, [&] {
    ++runs;
    throw EndProgram{7};
  });
  p->key_trap_on(TrapKey::f10);
  host.press_at(10 * ms, f_key(10));
  EXPECT_THROW(p->delay(0.5), EndProgram);
  host.press_at(host.time_us() + 10 * ms, f_key(10));
  EXPECT_THROW(p->delay(0.5), EndProgram);
  EXPECT_EQ(runs, 2);
}

// --- the presses the program took, which a link replays ---

TEST(TrapPress, IsThePressOfItsTrap) {
  for (const TrapKey key : {TrapKey::f1, TrapKey::f5, TrapKey::f10, TrapKey::up, TrapKey::left, TrapKey::right,
                            TrapKey::down, TrapKey::f11, TrapKey::f12}) {
    EXPECT_EQ(trap_for(trap_press(key)), key) << static_cast<int>(key);
  }
}

TEST_F(KeyTrapTest, TheHostHearsOfThePressesTheProgramTookInOrderAndOfNoneItDropped) {
  host.keep_taken = true;
  trap(TrapKey::right, "R");
  // Two presses of a trap before it is served are one press.
  host.press_at(0, right_key);
  host.press_at(0, right_key);
  host.press_at(0, char_key('a'));
  EXPECT_EQ(p->read_key(), "a");
  // A full buffer loses the sixteenth; emptying the keyboard drops the rest.
  for (int k = 0; k < 16; ++k) host.press_at(host.time_us(), char_key(static_cast<char>('b' + k)));
  EXPECT_EQ(p->read_key(), "b");
  p->discard_waiting_keys();
  // A Right typed while its trap was off waits in the buffer; once the trap is armed again the key is its trap,
  // and that press is dropped rather than read as a plain key (a replay could only bring it to the trap).
  p->key_trap_off(TrapKey::right);
  host.press_at(host.time_us() + ms, right_key);
  host.press_at(host.time_us() + ms, char_key('r'));
  p->delay(0.1);
  p->key_trap_on(TrapKey::right);
  EXPECT_TRUE(p->key_waiting());
  EXPECT_EQ(p->read_key(), "r");
  // The key that closes a page is taken, the ones typed after it are dropped.
  host.press_at(host.time_us() + ms, char_key('x'));
  host.press_at(host.time_us() + ms, char_key('y'));
  p->delay(0.1);
  p->wait_for_closing_key();
  EXPECT_EQ(p->read_key(), "");
  EXPECT_EQ(host.taken, (std::vector<KeyPress>{right_key, char_key('a'), char_key('b'), char_key('r'), char_key('x')}));
}

}  // namespace
}  // namespace volt
