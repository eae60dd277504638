// A lesson's Page Down: the time from the start of a step to its picture shown, for each gallery script as a step
// (the costliest is the one that counts), and how much faster than program time the step's script is caught up.
// The host beneath the catch-up keeps the real clock and shows nothing: what a window adds is the showing of one
// frame (PresentOfAFullFrameAt1080p).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/run.h"
#include "hosts/common/catch_up_host.h"

namespace volt::bench {

namespace {

// The real clock; the run ends at the first picture shown after the script is caught up.
class RealClockHost final : public Host {
 public:
  void present(const Frame&) override {
    if (answered_) shown_ = true;
  }
  void poll_input(InputSink& sink) override {
    if (shown_) sink.quit();
  }
  std::int64_t now_us() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  }
  void sleep_until(std::int64_t) override {}
  void script_answered() override { answered_ = true; }
  void queue_tone(int, std::int64_t) override {}
  std::int64_t display_frame_us() const override { return 16'667; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  bool answered_ = false;
  bool shown_ = false;
};

std::string gallery_script(const std::string& name) {
  std::ifstream in(std::string(VOLTARIKUM_SOURCE_DIR "/docs/gallery/") + name + ".keys");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void step_to_picture(benchmark::State& state, const std::string& name) {
  const KeyScript script = KeyScript::parse(gallery_script(name));
  double program_seconds = 0, real_seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    RealClockHost real;
    CatchUpHost catch_up(real);
    auto platform = std::make_unique<Platform>(catch_up);
    Options options;
    configure_run(*platform, options, script, nullptr, RunKind::window);
    run_program(*platform);
    real_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    program_seconds += static_cast<double>(catch_up.caught_up_us()) / 1e6;
  }
  state.counters["caught_up_program_s"] = program_seconds / static_cast<double>(state.iterations());
  if (program_seconds > 0) state.counters["program_s_per_real_s"] = program_seconds / real_seconds;
}

// Each gallery script as a lesson step.
const bool registered = [] {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(VOLTARIKUM_SOURCE_DIR "/docs/gallery"))
    if (entry.path().extension() == ".keys") names.insert(entry.path().stem().string());
  for (const std::string& name : names) {
    benchmark::RegisterBenchmark(("LessonStepToPicture/" + name).c_str(),
                                 [name](benchmark::State& state) { step_to_picture(state, name); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

}  // namespace volt::bench
