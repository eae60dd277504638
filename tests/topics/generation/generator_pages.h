#pragma once
// Runs of the two generator pages through the whole program: the pages behind menu keys "1" and "2", runs
// stopped at a chosen timer tick, and the length of every animation run read from the trace.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/timing.h"
#include "support/program_run.h"
#include "topics/generation/single_phase.h"
#include "topics/generation/three_phase.h"

namespace volt::testing {

inline MenuTable generator_pages() {
  return MenuTable{{"1", run_single_phase_topic}, {"2", run_three_phase_topic}};
}

// With the page key typed first, the menu's blinking prompt hands it over and the animation starts (its speed
// legend drawn, its first point traced) at this tick.
inline constexpr std::int64_t animation_start_tick = 8;

// The middle of a timer tick, in program time.
inline std::int64_t mid_tick_us(std::int64_t tick) {
  return tick_start_us(tick) + static_cast<std::int64_t>(microseconds_per_tick / 2);
}

// Plays the script and stops the program in the middle of the given tick.
inline void run_until_tick(ProgramRun& r, std::string_view keys, std::int64_t tick) {
  r.run(keys, 3600, static_cast<double>(mid_tick_us(tick)) / 1e6);
}

// The ticks at which runs started (their speed legend drawn) and ended (the beep).
inline std::vector<std::int64_t> run_start_ticks(const RecordingTrace& trace) {
  std::vector<std::int64_t> ticks;
  for (const TraceRecord& rec : trace.with_text("↕ langsamer <- Lauf -> schneller")) ticks.push_back(rec.tick);
  return ticks;
}
inline std::vector<std::int64_t> run_end_ticks(const RecordingTrace& trace) {
  std::vector<std::int64_t> ticks;
  for (const TraceRecord& rec : trace.records)
    if (rec.op == "beep") ticks.push_back(rec.tick);
  return ticks;
}

// How long each animation run lasted, in ticks.
inline std::vector<std::int64_t> run_lengths(const RecordingTrace& trace) {
  const auto starts = run_start_ticks(trace);
  const auto ends = run_end_ticks(trace);
  std::vector<std::int64_t> lengths;
  for (std::size_t k = 0; k < starts.size() && k < ends.size(); ++k) lengths.push_back(ends[k] - starts[k]);
  return lengths;
}

// The records of the graphics texts drawn in a font.
inline std::vector<TraceRecord> texts_in_font(const RecordingTrace& trace, int font) {
  std::vector<TraceRecord> found;
  for (const TraceRecord& rec : trace.records)
    if (rec.op == "text" && rec.font == font) found.push_back(rec);
  return found;
}

}  // namespace volt::testing
