// The key script's presses: which waits take them, their gap, and where a person watching would type them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/script_delivery.h"
#include "platform/platform.h"
#include "support/test_host.h"
#include "support/trap_log.h"

namespace volt {
namespace {

using testing::char_key;
using testing::make_platform;
using testing::right_key;
using testing::TestHost;

// Plays key scripts first straight into a delivery, with the time passed in as a number, then
// through a whole platform whose waits move the host's clock. A press stays in the script until a
// wait that may take it comes along, and it holds back those behind it. Where a press was is told
// from the trap log, the clock and what is read next.
constexpr std::int64_t ms = 1000;

TEST(ScriptDelivery, AWaitTakesThePressesItsKindAllowsAtLeastAGapApart) {
  KeyTraps traps;
  traps.bind(TrapKey::right, [] {});
  traps.on(TrapKey::right);
  struct Case {
    const char* script;
    ScriptPresses which;
    std::int64_t now;
    std::optional<KeyPress> taken;
    std::optional<std::int64_t> next;  // before taking
  };
  for (const Case c : {
           Case{"a", ScriptPresses::any, 0, char_key('a'), 0},
           Case{"a", ScriptPresses::trapped_only, 0, std::nullopt, std::nullopt},  // for a reader only
           Case{"Right", ScriptPresses::trapped_only, 0, right_key, 0},
           Case{"Right", ScriptPresses::none, 0, std::nullopt, std::nullopt},   // the program still answers
           Case{"Left", ScriptPresses::trapped_only, 0, std::nullopt, std::nullopt},  // not armed
           Case{"wait:0.5 a", ScriptPresses::any, 499'999, std::nullopt, 500'000},  // not yet due
           Case{"wait:0.5 a", ScriptPresses::any, 500'000, char_key('a'), 500'000},
           Case{"", ScriptPresses::any, 0, std::nullopt, std::nullopt},
       }) {
    ScriptDelivery d;
    d.set_script(KeyScript::parse(c.script));
    // The due time is asked for first, because a successful take uses the press up.
    EXPECT_EQ(d.next_press_us(c.now, c.which, traps), c.next) << c.script << " at " << c.now;
    EXPECT_EQ(d.take(c.now, c.which, traps), c.taken) << c.script << " at " << c.now;
  }
  ScriptDelivery d;
  d.set_script(KeyScript::parse("a b"));
  ASSERT_EQ(d.take(5 * ms, ScriptPresses::any, traps), char_key('a'));
  // The gap runs from the moment the press was taken, 5 ms here, not from its due time 0. One
  // microsecond less yields nothing; exactly the gap yields b.
  EXPECT_EQ(d.next_press_us(5 * ms, ScriptPresses::any, traps), 5 * ms + ScriptDelivery::press_gap_us);
  EXPECT_FALSE(d.take(5 * ms + ScriptDelivery::press_gap_us - 1, ScriptPresses::any, traps)) << "within the gap";
  EXPECT_EQ(d.take(5 * ms + ScriptDelivery::press_gap_us, ScriptPresses::any, traps), char_key('b'));
  EXPECT_TRUE(d.script().done());
}

TEST(ScriptDelivery, ASecondPressOfAPendingTrapWaitsExceptForAWaitForAKey) {
  KeyTraps traps;
  traps.bind(TrapKey::right, [] {});
  traps.on(TrapKey::right);
  traps.press(TrapKey::right);  // pending, its operation not yet run
  ScriptDelivery d;
  d.set_script(KeyScript::parse("Right"));
  EXPECT_FALSE(d.take(0, ScriptPresses::trapped_only, traps));
  EXPECT_FALSE(d.next_press_us(0, ScriptPresses::trapped_only, traps));
  // The refusal above left the press in the script, so it can still be taken at the same moment.
  EXPECT_EQ(d.take(0, ScriptPresses::any, traps), right_key);
}

class ScriptPressTest : public testing::TrapLogTest {
 protected:
  void play(std::string_view script) { p->set_key_script(KeyScript::parse(script)); }
};

TEST_F(ScriptPressTest, ATimedWaitTakesOnlyPressesOfArmedTrapsInTheScriptsOrder) {
  trap(TrapKey::right, "R");
  play("Right a Right");
  p->delay(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"R@0"})) << "\"a\" is for a reader, and the Right after it waits too";
  p->discard_waiting_keys();
  EXPECT_EQ(p->read_key(), "a") << "no press was typed into a buffer that nothing read";
  p->delay(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"R@0", "R@989"})) << "1 ms after the \"a\" read at the delay's end, 988.6 ms";
}

TEST_F(ScriptPressTest, APressLeftUnreadDoesNotHoldBackTheNextOne) {
  play("a b");
  p->wait_until_key_waiting();
  p->wait_for_key();
  // The first wait takes a at 0 and leaves it unread; the second needs a new press and gets b one
  // gap later.
  EXPECT_EQ(host.time_us(), Platform::script_press_gap_us);
  EXPECT_EQ(p->read_key(), "a");
  EXPECT_EQ(p->read_key(), "b");
}

TEST_F(ScriptPressTest, DiscardingDropsOnlyPressesAlreadyTyped) {
  play("x y");
  p->wait_until_key_waiting();
  p->discard_waiting_keys();
  // Only x had left the script when the keys were discarded, so this wait still finds y.
  p->wait_until_key_waiting();
  EXPECT_EQ(p->read_key(), "y");
}

TEST_F(ScriptPressTest, WhileAKeyJustReadIsAnsweredEvenAnArmedTrapWaits) {
  trap(TrapKey::f1, "F1");
  play("Enter F1");
  EXPECT_EQ(p->read_key(), "\r");
  p->delay_answering(0.4);
  // 0.4 s are 7 ticks, about 384 ms and far longer than the gap, so it is the kind of wait that
  // holds F1 back. The plain delay then takes it as it starts.
  EXPECT_TRUE(log.empty());
  p->delay(0.4);
  EXPECT_EQ(log, (std::vector<std::string>{"F1@384"}));
}

}  // namespace
}  // namespace volt
