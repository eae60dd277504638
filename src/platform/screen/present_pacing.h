#pragma once
// When the screen is shown while the program draws between waits. Every wait shows a changed screen at once;
// between waits, drawing that runs long shows its progress at most once a display interval, and a host whose
// showing is slow (a large page on an old computer) spends at most half the time showing: otherwise every event
// check would show the screen once a showing takes longer than the interval, and the drawing would hardly go on.
// What the program draws after a wait is first shown an interval after the wait's end: a pass shorter than that
// is one picture, never a half-drawn one first.

#include <algorithm>
#include <cstdint>

#include "platform/timing.h"

namespace volt {

class PresentPacing {
 public:
  bool due(std::int64_t now) const { return now >= next_us_; }
  // A showing took from start to end.
  void shown(std::int64_t start, std::int64_t end) {
    next_us_ = std::max(start + present_interval_us, end + (end - start));
  }
  // A wait's sleep ended at now.
  void woke(std::int64_t now) { next_us_ = std::max(next_us_, now + present_interval_us); }
  std::int64_t next_us() const { return next_us_; }

 private:
  std::int64_t next_us_ = 0;
};

}  // namespace volt
