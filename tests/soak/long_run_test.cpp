// Ten hours of program time on the generator pages, the longest animations of the program, in a few seconds of
// real time on the virtual clock: the tick counter, the trace's tick numbers and the pace of the animation must
// hold from the first revolution to the last.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "topics/generation/single_phase.h"
#include "topics/generation/three_phase.h"

namespace volt {
namespace {

// Keeps the tick of every repeat question and whether a tick number ever went backwards.
class RepeatTicks final : public TraceSink {
 public:
  void text(std::int64_t tick, int, int, int, int, int, std::string_view text) override {
    note(tick);
    if (text == "nochmals n/j") questions.push_back(tick);
  }
  void cell(std::int64_t tick, int, int, int, std::string_view) override { note(tick); }
  void tone(std::int64_t tick, int, double) override { note(tick); }
  void beep(std::int64_t tick) override { note(tick); }
  void exit(std::int64_t tick, RunEnd) override { note(tick); }

  std::vector<std::int64_t> questions;
  int backwards = 0;

 private:
  void note(std::int64_t tick) {
    if (tick < last_) ++backwards;
    last_ = tick;
  }
  std::int64_t last_ = 0;
};

constexpr int revolutions_per_visit = 50;
constexpr int visits_per_page = 12;

// Page 1, its animation again and again ("j" waits in the keyboard for the repeat question), then "n" and a
// key to close the page; then page 2 the same way. The pauses let each key reach the wait it is meant for.
std::string generator_visits() {
  std::string keys;
  const std::string again = " j*" + std::to_string(revolutions_per_visit - 1) + " n x";
  for (int k = 0; k < visits_per_page; ++k) keys += " 1" + again + " 2" + again;
  return keys;
}

TEST(SoakLongRun, TenHoursOfGeneratorPagesKeepTheClockAndThePace) {
  testing::ProgramRun r(MenuTable{{"1", run_single_phase_topic}, {"2", run_three_phase_topic}});
  RepeatTicks ticks;
  r.record_trace = false;
  r.platform->set_trace(&ticks);
  constexpr double ten_hours_s = 10 * 3600;
  ASSERT_EQ(r.run(generator_visits(), 2, ten_hours_s + 3600), 0);

  const double seconds = static_cast<double>(r.host.time_us()) / 1e6;
  EXPECT_GE(seconds, ten_hours_s);
  EXPECT_EQ(r.platform->ticks(), static_cast<std::int64_t>(seconds * ticks_per_second));
  EXPECT_EQ(ticks.backwards, 0);
  ASSERT_EQ(ticks.questions.size(), std::size_t{2 * visits_per_page * revolutions_per_visit});
  // A revolution of each page lasts as long in the tenth hour as in the first.
  for (std::size_t visit = 0; visit < ticks.questions.size(); visit += revolutions_per_visit) {
    const std::int64_t first = ticks.questions[visit + 1] - ticks.questions[visit];
    for (std::size_t k = visit + 1; k + 1 < visit + revolutions_per_visit; ++k)
      EXPECT_EQ(ticks.questions[k + 1] - ticks.questions[k], first) << "revolution " << k;
    if (visit >= 2 * revolutions_per_visit) {
      const std::size_t before = visit - 2 * revolutions_per_visit;
      EXPECT_EQ(first, ticks.questions[before + 1] - ticks.questions[before]) << "visit at " << visit;
    }
  }
}

}  // namespace
}  // namespace volt
