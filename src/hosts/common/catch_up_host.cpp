#include "hosts/common/catch_up_host.h"

namespace volt {

void CatchUpHost::present(const Frame& frame) {
  if (catching_up()) {
    held_pixels_ = &frame.pixels;
    held_palette_ = &frame.palette;
    return;
  }
  real_.present(frame);
}

void CatchUpHost::poll_input(InputSink& sink) {
  // What the user types meanwhile waits in the real host's queue for the picture it is meant for; the script's
  // presses come from the platform itself.
  if (!catching_up()) real_.poll_input(sink);
}

std::int64_t CatchUpHost::now_us() {
  if (catching_up()) return virtual_now_us_;
  return real_.now_us() + *real_offset_us_;
}

void CatchUpHost::sleep_until(std::int64_t time_us) {
  if (catching_up()) {
    if (time_us > virtual_now_us_) virtual_now_us_ = time_us;
    return;
  }
  real_.sleep_until(time_us - *real_offset_us_);
}

std::int64_t CatchUpHost::display_frame_us() const { return catching_up() ? 0 : real_.display_frame_us(); }

void CatchUpHost::script_answered() {
  if (!catching_up()) return;
  caught_up_us_ = virtual_now_us_;
  // Program time stays monotonic: it goes on from the virtual clock, however far the real one has got.
  real_offset_us_ = virtual_now_us_ - real_.now_us();
  if (held_pixels_ != nullptr) real_.present(Frame{*held_pixels_, *held_palette_});
  real_.script_answered();
}

void CatchUpHost::queue_tone(int hz, std::int64_t duration_us) {
  if (!catching_up()) real_.queue_tone(hz, duration_us);
}

}  // namespace volt
