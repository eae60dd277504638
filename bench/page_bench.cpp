// Every page of the program: its first complete drawing, from the key that opens it until it waits for the
// user, and one full pass after a key on it. Both are measured on the program's own thread (see program_rig.h).

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bench.h"
#include "program_rig.h"

namespace volt::bench {

namespace {

struct PageCase {
  std::string_view name;
  // The keys from the main menu to the page; the pass of the last one is the page's first drawing. None: the
  // menu itself, drawn when a page is left.
  std::string_view way_in;
  // Pressed in turn, one for each pass, so that the values go to and fro. None: the page's keys only lead on to
  // other pages, which have benchmarks of their own.
  std::string_view pass_keys;
  // Pressed after a pass that leaves the page, to come back to it.
  std::string_view way_back = "";
};

// The generator pages animate instead of waiting for keys: their pass is one rotor step (the magnet turned by
// 4 degrees, the phasors redrawn and four curve points traced, each followed by its pause).
constexpr std::array<std::string_view, 2> generator_pages = {"1", "2"};

constexpr std::array<PageCase, 20> page_cases = {{
    {"menu", "", "9"},
    {"colour_f", "f", "s Enter", "f"},
    {"help_F1", "F1", "x", "F1"},
    {"help_F2", "F2", "x", "F2"},
    {"exit_question", "Enter", "n Backspace"},
    {"generator_1", "1", ""},
    {"generator_2", "2", ""},
    {"choice_3", "3", ""},
    {"page_3a", "3 a", "Right Left"},
    {"page_3b", "3 b", "Right Left"},
    {"page_3c", "3 c", "Right"},
    {"second_signal_3a_F10", "3 a F10", "5 Backspace"},
    {"page_4", "4", "Right Left"},
    {"choice_5", "5", ""},
    {"page_5a", "5 a", "Right Left"},
    {"page_5b", "5 b", "Right Left"},
    {"page_5c", "5 c", "Right Left"},
    {"page_6", "6", "Right Left"},
    {"page_7", "7", "Right Left"},
    {"page_8", "8", "Right Left"},
}};

std::vector<std::string_view> split_keys(std::string_view keys) {
  std::vector<std::string_view> split;
  while (!keys.empty()) {
    const std::size_t end = keys.find(' ');
    split.push_back(keys.substr(0, end));
    if (end == std::string_view::npos) break;
    keys.remove_prefix(end + 1);
  }
  return split;
}

bool is_generator(const PageCase& page) {
  for (const std::string_view key : generator_pages)
    if (page.way_in == key) return true;
  return false;
}

Until until_for(const PageCase& page) { return is_generator(page) ? Until::animation_step : Until::user_wait; }

// From the main menu into the page; returns the pass of the last key.
Pass enter_page(ProgramRig& rig, const PageCase& page) {
  Pass pass = rig.back_to_menu();
  for (const std::string_view key : split_keys(page.way_in)) pass = rig.press(key, until_for(page));
  return pass;
}

void set_time(benchmark::State& state, const Pass& pass) {
  state.SetIterationTime(std::chrono::duration<double>(pass.worked).count());
}

void first_drawing(benchmark::State& state, const PageCase& page) {
  ProgramRig rig;
  for (auto _ : state) set_time(state, enter_page(rig, page));
}

// Four pauses of the animation make one rotor step; a revolution that has ended starts again.
Pass rotor_step(ProgramRig& rig, const PageCase& page) {
  for (;;) {
    Pass step;
    int pauses = 0;
    for (; pauses < 4; ++pauses) {
      const Pass point = rig.resume(Until::animation_step);
      if (point.ended_at != WaitKind::animation_step) break;
      step.worked += point.worked;
    }
    if (pauses == 4) return step;
    enter_page(rig, page);
  }
}

void pass_after_key(benchmark::State& state, const PageCase& page) {
  ProgramRig rig;
  enter_page(rig, page);
  const std::vector<std::string_view> keys = split_keys(page.pass_keys);
  const std::vector<std::string_view> way_back = split_keys(page.way_back);
  std::size_t next = 0;
  for (auto _ : state) {
    if (is_generator(page)) {
      set_time(state, rotor_step(rig, page));
      continue;
    }
    set_time(state, rig.press(keys[next]));
    next = (next + 1) % keys.size();
    for (const std::string_view key : way_back) rig.press(key);
  }
}

}  // namespace

void register_page_benchmarks() {
  for (const PageCase& page : page_cases) {
    benchmark::RegisterBenchmark((std::string(page_first_drawing_prefix) + std::string(page.name)).c_str(),
                                 first_drawing, page)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    if (page.pass_keys.empty() && !is_generator(page)) continue;
    benchmark::RegisterBenchmark((std::string(page_pass_prefix) + std::string(page.name)).c_str(), pass_after_key,
                                 page)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace volt::bench
