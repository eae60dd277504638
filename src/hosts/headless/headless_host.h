#pragma once
// The host without a window: a virtual clock that moves only when the program sleeps, so a forty-second
// animation runs in milliseconds and every run is repeatable. Input comes from the key script alone.

#include <cstdint>

#include "platform/host.h"

namespace volt {

class HeadlessHost final : public Host {
 public:
  void present(const Frame&) override { ++frames_presented_; }
  void poll_input(InputSink&) override {}
  std::int64_t now_us() override { return now_us_; }
  void sleep_until(std::int64_t time_us) override {
    if (time_us > now_us_) now_us_ = time_us;
  }
  void queue_tone(int, std::int64_t) override {}

  std::int64_t frames_presented() const { return frames_presented_; }

 private:
  std::int64_t now_us_ = 0;
  std::int64_t frames_presented_ = 0;
};

}  // namespace volt
