#pragma once
// The PC's timer tick: the PIT's 1193182 Hz divided by 65536 gives 18.2064819 ticks a second (about 54.9 ms).

#include <cmath>
#include <cstdint>

namespace volt {

constexpr double ticks_per_second = 18.2064819;
constexpr double microseconds_per_tick = 1e6 / ticks_per_second;

// The tick counter's value at a program time.
inline std::int64_t tick_at(std::int64_t time_us) {
  return static_cast<std::int64_t>(std::floor(static_cast<double>(time_us) / microseconds_per_tick));
}
// The first program time at which the tick counter shows the tick.
inline std::int64_t tick_start_us(std::int64_t tick) {
  auto t = static_cast<std::int64_t>(std::ceil(static_cast<double>(tick) * microseconds_per_tick));
  while (tick_at(t) < tick) ++t;
  return t;
}
// A delay's length in ticks: seconds x 18.2064819, rounded to nearest (0.2 s -> 4, 0.05 s -> 1, 0.02 s -> 0).
inline std::int64_t delay_ticks(double seconds) {
  const double n = std::nearbyint(seconds * ticks_per_second);
  if (!(n > 0)) return 0;
  return n > 1e9 ? static_cast<std::int64_t>(1e9) : static_cast<std::int64_t>(n);
}

// The beep: 800 Hz for 4.5 ticks; the program goes on after 8 ticks.
constexpr int beep_hz = 800;
constexpr double beep_length_ticks = 4.5;
constexpr int beep_wait_ticks = 8;

// Event checks ask the host for input at most this often, and show the screen at most this often while drawing.
constexpr std::int64_t input_poll_interval_us = 1000;
constexpr std::int64_t present_interval_us = 16000;
// One frame of a 60 Hz display, the shortest time a picture is on view in a window or a page.
constexpr std::int64_t display_frame_length_us = 16'667;
// A wait with nothing to wake it (a wait for a key) still looks around this often on a real clock.
constexpr std::int64_t idle_wake_us = 1'000'000;

}  // namespace volt
