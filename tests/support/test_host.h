#pragma once
// A host for tests: a virtual clock like the headless host's, plus key presses scheduled at program times,
// delivered by poll_input once their time has come. With tick_per_read set, every clock read moves the
// clock on, which stands in for the real time that drawing takes on a desktop.

#include <cstdint>
#include <deque>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace volt::testing {

class TestHost final : public Host {
 public:
  struct Tone {
    int hz;
    std::int64_t duration_us;
    std::int64_t queued_at_us;
  };

  void press_at(std::int64_t time_us, KeyPress key) {
    auto it = presses_.begin();
    while (it != presses_.end() && it->first <= time_us) ++it;
    presses_.insert(it, {time_us, key});
  }

  // The window is closed at this program time.
  void quit_at(std::int64_t time_us) { quit_us_ = time_us; }

  void present(const Frame&) override {
    ++frames_presented;
    now_ += present_cost_us;
  }
  void poll_input(InputSink& sink) override {
    ++polls;
    if (quit_us_ && now_ >= *quit_us_) sink.quit();
    while (!presses_.empty() && presses_.front().first <= now_) {
      const KeyPress key = presses_.front().second;
      presses_.pop_front();
      sink.key_down(key);
    }
  }
  std::int64_t now_us() override {
    const std::int64_t t = now_;
    now_ += advance_per_read_us;
    return t;
  }
  // Like a real host: returns early when a press arrives before the wake time.
  void sleep_until(std::int64_t time_us) override {
    std::int64_t target = time_us;
    if (!presses_.empty() && presses_.front().first < target) target = presses_.front().first;
    if (quit_us_ && *quit_us_ < target) target = std::max(*quit_us_, now_);
    if (target > now_) now_ = target;
  }
  void queue_tone(int hz, std::int64_t duration_us) override { tones.push_back({hz, duration_us, now_}); }
  std::int64_t display_frame_us() const override { return display_frame; }
  void key_taken(KeyPress key) override {
    if (keep_taken) taken.push_back(key);
  }

  std::int64_t time_us() const { return now_; }
  void set_time_us(std::int64_t t) { now_ = t; }

  std::int64_t advance_per_read_us = 0;
  // How long showing the screen takes, as on a slow computer's large page.
  std::int64_t present_cost_us = 0;
  // 0 like the headless host; a window's frame length makes it stand in for a host a person watches.
  std::int64_t display_frame = 0;
  int frames_presented = 0;
  int polls = 0;
  std::vector<Tone> tones;
  // The presses the program took, kept when asked for (a long run would grow them).
  bool keep_taken = false;
  std::vector<KeyPress> taken;

 private:
  std::int64_t now_ = 0;
  std::optional<std::int64_t> quit_us_;
  std::deque<std::pair<std::int64_t, KeyPress>> presses_;
};

// A platform on the host whose time limit turns a wait that would never end into a failure instead of a
// hanging test.
inline std::unique_ptr<Platform> make_platform(Host& host) {
  auto p = std::make_unique<Platform>(host);
  p->set_time_limit_seconds(600);
  return p;
}

inline constexpr KeyPress f_key(int n) {
  return KeyPress{0, static_cast<std::uint8_t>(n <= 10 ? 58 + n : (n == 11 ? 133 : 134))};
}
inline constexpr KeyPress char_key(char c) { return KeyPress{static_cast<std::uint8_t>(c), 0}; }
inline constexpr KeyPress right_key{0, 77};
inline constexpr KeyPress left_key{0, 75};
inline constexpr KeyPress enter_key{13, 0};

}  // namespace volt::testing
