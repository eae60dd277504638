// The run's limits: settling after the key script and the time limit, on their own and in a run.

#include <gtest/gtest.h>

#include <memory>

#include "platform/platform.h"
#include "platform/run_limits.h"
#include "support/test_host.h"

namespace volt {
namespace {

using testing::TestHost;

// The status and the way a check at `now` ends the run, or -1 when it goes on.
int status_at(const RunLimits& limits, std::int64_t now, const KeyScript& script, RunEnd* by = nullptr) {
  try {
    limits.check(now, script);
  } catch (const EndProgram& end) {
    if (by) *by = end.by;
    return end.exit_status;
  }
  return -1;
}

TEST(RunLimits, SettlingCountsFromTheAnswerToTheScriptsLastPressAndTheTimeLimitFromTheStart) {
  KeyScript used_up = KeyScript::parse("a");
  (void)used_up.take_due(200);  // the script ends with its only press, at 0.2 ms
  const KeyScript unused = KeyScript::parse("a");
  struct Case {
    std::optional<std::int64_t> settle, limit;
    const KeyScript* script;
    std::optional<std::int64_t> waits_for_input;  // when the program waits for input again
    std::int64_t now;
    int status;
    std::optional<std::int64_t> next;
  };
  for (const Case& c : {
           Case{std::nullopt, std::nullopt, &used_up, 200, 1'000'000'000, -1, std::nullopt},  // no limits: runs on
           Case{1'000, std::nullopt, &used_up, 200, 1'199, -1, 1'200},
           Case{1'000, std::nullopt, &used_up, 200, 1'200, 0, 1'200},
           // The answer to the last press took 0.5 ms more: the settling starts then.
           Case{1'000, std::nullopt, &used_up, 700, 1'699, -1, 1'700},
           Case{1'000, std::nullopt, &used_up, std::nullopt, 99'999, -1, std::nullopt},  // not answered yet
           Case{1'000, std::nullopt, &unused, 300, 99'999, -1, std::nullopt},  // presses left: no settling yet
           Case{std::nullopt, 5'000, &unused, std::nullopt, 4'999, -1, 5'000},
           Case{std::nullopt, 5'000, &unused, std::nullopt, 5'000, 3, 5'000},
           Case{1'000, 5'000, &used_up, 200, 6'000, 0, 1'200},  // both reached: settled
           Case{9'000, 5'000, &used_up, 200, 6'000, 3, 5'000},
       }) {
    RunLimits limits;
    limits.set_settle_us(c.settle);
    limits.set_time_limit_us(c.limit);
    if (c.waits_for_input) limits.note_waiting_for_input(*c.waits_for_input, *c.script);
    RunEnd by = RunEnd::program;
    EXPECT_EQ(status_at(limits, c.now, *c.script, &by), c.status) << c.now;
    if (c.status >= 0) {
      EXPECT_EQ(by, c.status == 0 ? RunEnd::settle : RunEnd::time_limit) << c.now;
    }
    EXPECT_EQ(limits.next_limit_us(*c.script), c.next) << c.now;
  }
}

class RunTest : public ::testing::Test {
 protected:
  TestHost host;
  std::unique_ptr<Platform> p = std::make_unique<Platform>(host);
};

TEST_F(RunTest, TheScriptSettlesAndTheTimeLimitStopsTheRun) {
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

TEST_F(RunTest, APollingLoopCannotHangAHeadlessRun) {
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
