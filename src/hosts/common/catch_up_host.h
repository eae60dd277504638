#pragma once
// A host over a real one that plays a key script unseen: until the program has answered the script's last press,
// its clock is virtual (a wait returns at once with the clock moved on, as headless), and nothing is shown or
// sounded. Then it hands over to the real host with the last picture, and program time goes on from where the
// virtual clock stood, in real time. So a lesson's step or a #keys= link appears at once, however long its script
// runs in program time, and shows the picture a headless run of the same keys shows.

#include <cstdint>
#include <optional>

#include "hosts/common/forwarding_host.h"

namespace volt {

class CatchUpHost final : public ForwardingHost {
 public:
  explicit CatchUpHost(Host& real) : ForwardingHost(real), real_(real) {}

  void present(const Frame& frame) override;
  void poll_input(InputSink& sink) override;
  std::int64_t now_us() override;
  void sleep_until(std::int64_t time_us) override;
  std::int64_t display_frame_us() const override;
  void script_answered() override;
  void queue_tone(int hz, std::int64_t duration_us) override;

  bool catching_up() const { return !real_offset_us_; }
  // Program time the script covered unseen (its virtual clock at the hand-over).
  std::int64_t caught_up_us() const { return caught_up_us_; }

 private:
  Host& real_;
  std::int64_t virtual_now_us_ = 0;
  std::int64_t caught_up_us_ = 0;
  // Once handed over: program time minus the real host's time.
  std::optional<std::int64_t> real_offset_us_;
  // The picture the program last gave while catching up (the platform's own screen, which outlives this host's use).
  const Canvas::Pixels* held_pixels_ = nullptr;
  const Palette* held_palette_ = nullptr;
};

}  // namespace volt
