// The benchmarks, and after them the goals as ratios of figures from this same run, so that the machine's speed
// and its load at the time cancel out as far as they can.
// Run: cmake --preset release && cmake --build --preset release && build/release/voltarikum_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench.h"
#include "platform/timing.h"

namespace volt::bench {

namespace {

struct Figure {
  double seconds = 0;  // real (or manual) time of one iteration
  std::map<std::string, double> counters;
};

// Shows the runs as the usual display does and keeps their figures for the summary.
class KeepingReporter final : public benchmark::BenchmarkReporter {
 public:
  explicit KeepingReporter(benchmark::BenchmarkReporter* display) : display_(display) {}

  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    display_->ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      // Of repetitions (--benchmark_repetitions), the fastest: the one the machine's other load disturbed least.
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      const auto [it, first] = figures.try_emplace(run.run_name.function_name);
      if (!first && seconds >= it->second.seconds) continue;
      it->second.seconds = seconds;
      for (const auto& [name, counter] : run.counters) it->second.counters[name] = counter.value;
    }
  }
  void Finalize() override { display_->Finalize(); }

  std::map<std::string, Figure> figures;

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
};

constexpr double goal_frame_copies_per_pass = 20;
constexpr double goal_tick_share_per_pass = 0.01;
constexpr double goal_tour_speedup = 100;
constexpr double goal_event_check_seconds = 20e-9;
constexpr double goal_peak_memory_mib = 16;
// A new frame in the window at 1920 x 1080 takes at most a quarter of a 60 Hz display frame.
constexpr double display_frame_seconds = 1.0 / 60;
constexpr double goal_present_share = 0.25;
constexpr double tick_seconds = microseconds_per_tick / 1e6;

const char* verdict(bool met) { return met ? "met" : "NOT MET"; }

std::optional<double> seconds_of(const std::map<std::string, Figure>& figures, std::string_view name) {
  const auto it = figures.find(std::string(name));
  if (it == figures.end()) return std::nullopt;
  return it->second.seconds;
}

std::optional<double> counter_of(const std::map<std::string, Figure>& figures, std::string_view name,
                                 std::string_view counter) {
  const auto it = figures.find(std::string(name));
  if (it == figures.end()) return std::nullopt;
  const auto c = it->second.counters.find(std::string(counter));
  if (c == it->second.counters.end()) return std::nullopt;
  return c->second;
}

// The costliest of the benchmarks whose names begin with the prefix: its name and its time.
std::pair<std::string, double> costliest_of(const std::map<std::string, Figure>& figures, std::string_view prefix) {
  std::pair<std::string, double> costliest{"", 0};
  for (const auto& [name, figure] : figures) {
    if (name.starts_with(prefix) && figure.seconds > costliest.second) costliest = {name, figure.seconds};
  }
  return costliest;
}

void print_goals(const std::map<std::string, Figure>& figures) {
  std::printf("\nGoals, as ratios of this run's figures:\n");
  const auto frame_copy = seconds_of(figures, frame_copy_name);
  // A pass is what a page does after a key: compute, redraw the changing panels, wait. The first drawing also
  // draws the static panels, once a visit; it is shown beside the goals for comparison.
  const auto [pass, pass_seconds] = costliest_of(figures, page_pass_prefix);
  const auto [first, first_seconds] = costliest_of(figures, page_first_drawing_prefix);
  if (!pass.empty() && frame_copy) {
    const double copies = pass_seconds / *frame_copy;
    const double share = pass_seconds / tick_seconds;
    std::printf("  costliest page pass (%s): %.1f us = %.1f frame copies (goal <= %.0f): %s\n", pass.c_str(),
                pass_seconds * 1e6, copies, goal_frame_copies_per_pass,
                verdict(copies <= goal_frame_copies_per_pass));
    std::printf("  costliest page pass: %.2f %% of a %.1f ms timer tick (goal <= %.0f %%): %s\n", share * 100,
                tick_seconds * 1e3, goal_tick_share_per_pass * 100, verdict(share <= goal_tick_share_per_pass));
  } else {
    std::printf("  costliest page pass: not measured in this run (needs the page passes and %s)\n",
                std::string(frame_copy_name).c_str());
  }
  if (!first.empty() && frame_copy) {
    std::printf("  for comparison, the costliest first drawing (%s): %.1f us = %.1f frame copies, %.2f %% of a tick\n",
                first.c_str(), first_seconds * 1e6, first_seconds / *frame_copy, first_seconds / tick_seconds * 100);
  }
  if (const auto speedup = counter_of(figures, tour_name, speedup_counter)) {
    std::printf("  tour of every page: %.0f times faster than the program time it covers (goal >= %.0f): %s\n",
                *speedup, goal_tour_speedup, verdict(*speedup >= goal_tour_speedup));
  } else {
    std::printf("  tour of every page: not measured in this run\n");
  }
  if (const auto check = seconds_of(figures, event_check_name)) {
    std::printf("  event check with nothing pending: %.2f ns (goal <= %.0f ns): %s\n", *check * 1e9,
                goal_event_check_seconds * 1e9, verdict(*check <= goal_event_check_seconds));
  } else {
    std::printf("  event check: not measured in this run\n");
  }
  if (const auto present = seconds_of(figures, present_name)) {
    const double share = *present / display_frame_seconds;
    std::printf("  a full new frame in the window at 1920 x 1080: %.2f ms = %.0f %% of a 60 Hz display frame "
                "(goal <= %.0f %%): %s\n", *present * 1e3, share * 100, goal_present_share * 100,
                verdict(share <= goal_present_share));
  } else {
    std::printf("  a full new frame in the window at 1920 x 1080: not measured in this run\n");
  }
  if (const auto peak = counter_of(figures, tour_memory_name, peak_memory_counter)) {
    std::printf("  peak memory of a headless tour: %.1f MiB (goal < %.0f MiB): %s\n", *peak, goal_peak_memory_mib,
                verdict(*peak < goal_peak_memory_mib));
  } else {
    std::printf("  peak memory of a headless tour: not measured in this run\n");
  }
  std::printf("  no heap allocation in the per-pixel, per-text and per-macro paths: a test, "
              "voltarikum_tests --gtest_filter='NoAllocation*'\n");
}

}  // namespace

}  // namespace volt::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  volt::bench::register_page_benchmarks();
  volt::bench::KeepingReporter reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  volt::bench::print_goals(reporter.figures);
  benchmark::Shutdown();
  return 0;
}
