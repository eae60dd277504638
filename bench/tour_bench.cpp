// The tour of every page (bench/tour.keys, the generators' animations in full) as a headless run: how much
// program time it covers for each second of real time, and the peak memory of the program doing it.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/run.h"
#include "bench.h"
#include "hosts/headless/headless_host.h"
#include "platform/keys/key_script.h"

extern char** environ;

namespace volt::bench {

namespace {

const std::string tour_file = VOLTARIKUM_SOURCE_DIR "/bench/tour.keys";

std::string tour_keys() {
  std::ifstream in(tour_file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void TourOfEveryPage(benchmark::State& state) {
  const KeyScript tour = KeyScript::parse(tour_keys());
  double program_seconds = 0;
  double real_seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    HeadlessHost host;
    auto platform = std::make_unique<Platform>(host);
    platform->set_key_script(tour);
    platform->set_settle_seconds(2);
    platform->set_time_limit_seconds(3600);
    platform->set_empty_read_pause_us(1000);
    const int status = run_program(*platform);
    real_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    program_seconds += static_cast<double>(host.now_us()) / 1e6;
    if (status != 0) state.SkipWithError("the tour did not end at the exit question");
  }
  state.counters["program_s"] = program_seconds / static_cast<double>(state.iterations());
  state.counters[std::string(speedup_counter)] = program_seconds / real_seconds;
}
BENCHMARK(TourOfEveryPage)->Unit(benchmark::kMillisecond);

// The program itself, started as a headless run of the tour: its peak resident size.
void TourOfEveryPagePeakMemory(benchmark::State& state) {
  long peak_kib = 0;
  for (auto _ : state) {
    const char* argv[] = {VOLTARIKUM_BINARY, "--headless", "--keys-file", tour_file.c_str(), nullptr};
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the headless tour did not run");
      return;
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    peak_kib = usage.ru_maxrss;
  }
  state.counters[std::string(peak_memory_counter)] = static_cast<double>(peak_kib) / 1024;
}
BENCHMARK(TourOfEveryPagePeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace volt::bench
