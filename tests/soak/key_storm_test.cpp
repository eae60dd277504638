// Key storms over the whole program: random presses with fixed seeds, from every key the program knows and from
// arbitrary bytes, until every page has been shown many times. The program must not crash (the asan preset adds
// the sanitizers' reports), must end every run, must draw no unusable number, and must hold no more heap or
// stack at the end of a run than at its start.
//
// The CI run tries a few hundred thousand presses; VOLTARIKUM_SOAK_KEYS sets another number, e.g.
//   VOLTARIKUM_SOAK_KEYS=10000000 build/asan/voltarikum_tests --gtest_filter='*SoakKeyStorm*'

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/run.h"
#include "support/test_host.h"
#include "soak/page_watch.h"
#include "soak/storm_host.h"

namespace volt {
namespace {

using testing::PageWatch;
using testing::StormHost;

constexpr std::uint64_t ci_presses_per_seed = 150'000;

std::uint64_t presses_per_seed() {
  if (const char* text = std::getenv("VOLTARIKUM_SOAK_KEYS")) return std::strtoull(text, nullptr, 10) / 3;
  return ci_presses_per_seed;
}

struct StormResult {
  int program_starts = 0;
  int runs_over_time = 0;
  std::uint64_t unusable_numbers = 0;
  double program_hours = 0;
  double real_seconds = 0;
};

// The storm's longest gap between two presses is 6.5 s; a run still going far beyond its presses is stuck.
constexpr double time_limit_seconds_per_press = 8;

// Starts the program again and again, as a class would after each end at the exit question, until the host
// has handed out all its presses.
StormResult run_storm(StormHost& host, PageWatch& watch) {
  StormResult result;
  const std::uint64_t unusable_before = unusable_drawing_numbers();
  const auto started = std::chrono::steady_clock::now();
  host.set_stack_base(__builtin_frame_address(0));
  while (!host.used_up()) {
    auto platform = std::make_unique<Platform>(host);
    platform->set_empty_read_pause_us(1000);
    platform->set_trace(&watch);
    platform->set_time_limit_seconds(static_cast<double>(host.time_us()) / 1e6 +
                                     static_cast<double>(host.left() + 1) * time_limit_seconds_per_press);
    ++result.program_starts;
    if (run_program(*platform) == exit_time_limit) {
      ++result.runs_over_time;
      break;
    }
    if (!host.used_up()) watch.note_program_end();
  }
  result.unusable_numbers = unusable_drawing_numbers() - unusable_before;
  result.program_hours = static_cast<double>(host.time_us()) / 3.6e9;
  result.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

void report(std::uint64_t seed, const StormHost& host, const PageWatch& watch, const StormResult& result) {
  std::cout << "seed " << seed << ": " << host.handed_out() << " presses, " << result.program_starts
            << " program starts, " << result.program_hours << " h of program time, " << result.real_seconds
            << " s real time\n  heap first/last tenth: " << host.first_tenth().heap_bytes << " / "
            << host.last_tenth().heap_bytes << " bytes; stack first/last tenth: " << host.first_tenth().stack_bytes
            << " / " << host.last_tenth().stack_bytes << " bytes (deepest " << host.deepest_stack_bytes() << ")\n";
  for (const auto& [name, count] : watch.counts()) std::cout << "  " << count << "  " << name << "\n";
}

class SoakKeyStorm : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SoakKeyStorm, ReachesEveryPageAndLeavesNoTrace) {
  const std::uint64_t seed = GetParam();
  StormHost host(seed, presses_per_seed());
  PageWatch watch;
  watch.on_prompt = [&host](testing::Prompt prompt) { host.answer(prompt); };
  const StormResult result = run_storm(host, watch);
  report(seed, host, watch, result);

  EXPECT_EQ(result.runs_over_time, 0) << "a run went on far beyond its presses";
  EXPECT_EQ(result.unusable_numbers, 0u) << "a NaN, an infinity or a number beyond the int range reached a drawing";
  EXPECT_EQ(watch.non_finite_texts(), 0u) << "first: " << watch.first_non_finite_text();
  EXPECT_EQ(watch.ticks_backwards(), 0u);
  EXPECT_TRUE(watch.not_reached().empty()) << "not reached: " << ::testing::PrintToString(watch.not_reached());
  // The first tenth has warmed up every cache, so the last may hold no more. A leak of a few bytes a press
  // would add hundreds of kilobytes over a run.
  constexpr std::size_t heap_slack_bytes = 64 * 1024;
  EXPECT_LE(host.last_tenth().heap_bytes, host.first_tenth().heap_bytes + heap_slack_bytes);
  // A stack that grows goes deeper in the last tenth than anywhere before it.
  constexpr std::size_t stack_slack_bytes = 4 * 1024;
  EXPECT_LE(host.last_tenth().stack_bytes, host.deepest_stack_before_last_tenth() + stack_slack_bytes);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, SoakKeyStorm, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace volt
