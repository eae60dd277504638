#pragma once
// A host over another that hands every call on to it. Hosts that change one part of a real host's behaviour (a
// script played unseen, a lesson's keys, a run the page may end) derive from it and override only that part, so
// that nothing else the program tells the real host is lost on the way.

#include <cstdint>

#include "platform/host.h"

namespace volt {

class ForwardingHost : public Host {
 public:
  explicit ForwardingHost(Host& inner) : inner_(inner) {}

  void present(const Frame& frame) override { inner_.present(frame); }
  void poll_input(InputSink& sink) override { inner_.poll_input(sink); }
  std::int64_t now_us() override { return inner_.now_us(); }
  void sleep_until(std::int64_t time_us) override { inner_.sleep_until(time_us); }
  std::int64_t display_frame_us() const override { return inner_.display_frame_us(); }
  void script_answered() override { inner_.script_answered(); }
  void queue_tone(int hz, std::int64_t duration_us) override { inner_.queue_tone(hz, duration_us); }
  void key_taken(KeyPress key) override { inner_.key_taken(key); }

 protected:
  Host& inner() { return inner_; }
  const Host& inner() const { return inner_; }

 private:
  Host& inner_;
};

}  // namespace volt
