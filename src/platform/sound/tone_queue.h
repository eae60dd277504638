#pragma once
// The tones queued at the host, kept as their end times in program microseconds. The host plays them one after
// another, so a tone starts where the one before it ends, or at once when none is left; at most `capacity` are
// queued, and a caller finding the queue full waits until the first has ended.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace volt {

class ToneQueue {
 public:
  static constexpr std::size_t capacity = 32;

  // Forgets the tones that have ended by `now`.
  void drop_finished(std::int64_t now);
  bool full() const { return count_ == capacity; }
  // When the first tone still queued ends; only when one is.
  std::int64_t first_end_us() const { return ends_us_[0]; }
  std::optional<std::int64_t> last_end_us() const {
    if (count_ == 0) return std::nullopt;
    return ends_us_[count_ - 1];
  }
  // Queues a tone that starts where the last queued one ends, or at `now` when none is; returns its end. Only
  // when not full.
  std::int64_t add(std::int64_t now, std::int64_t length_us);

 private:
  std::array<std::int64_t, capacity> ends_us_{};
  std::size_t count_ = 0;
};

}  // namespace volt
