/*
 * Turns a ring buffer of pending tones into samples on demand: queue() appends behind the last
 * tone, and render() uses up the one at head_, so a tone may span several calls and one call
 * several tones. Nothing here locks, so callers on different threads must.
 */
#include "hosts/common/square_wave.h"

#include <algorithm>

namespace volt {

SquareWave::SquareWave(int sample_rate, std::int16_t amplitude) : sample_rate_(sample_rate), amplitude_(amplitude) {}

bool SquareWave::queue(int hz, std::int64_t duration_us) {
  if (count_ == capacity) return false;
  constexpr std::int64_t us_per_second = 1'000'000;
  const std::int64_t duration = std::max<std::int64_t>(duration_us, 0);
  // Half the divisor rounds to the nearest sample: 1000 us at 44100 Hz gives 44,600,000 /
  // 1,000,000 = 44.
  const std::int64_t samples = (duration * sample_rate_ + us_per_second / 2) / us_per_second;
  tones_[(head_ + count_) % capacity] = Tone{hz, samples};
  ++count_;
  return true;
}

std::int64_t SquareWave::samples_left() const {
  std::int64_t total = 0;
  for (std::size_t k = 0; k < count_; ++k) total += tones_[(head_ + k) % capacity].samples;
  return total;
}

void SquareWave::finish_tone() {
  head_ = (head_ + 1) % capacity;
  --count_;
  // Every tone starts on the rising half of its wave.
  phase_ = 0;
  high_ = true;
}

std::int16_t SquareWave::next_sample(int hz) {
  const std::int16_t sample = high_ ? amplitude_ : static_cast<std::int16_t>(-amplitude_);
  phase_ += 2 * static_cast<std::int64_t>(hz);
  // A loop, because above half the sample rate one step can flip the level more than once.
  while (phase_ >= sample_rate_) {
    phase_ -= sample_rate_;
    high_ = !high_;
  }
  return sample;
}

void SquareWave::render(std::span<std::int16_t> out) {
  std::size_t i = 0;
  while (i < out.size()) {
    while (count_ > 0 && current().samples == 0) finish_tone();
    if (count_ == 0) {
      std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.end(), std::int16_t{0});
      return;
    }
    Tone& tone = current();
    const auto room = static_cast<std::int64_t>(out.size() - i);
    const auto n = static_cast<std::size_t>(std::min(tone.samples, room));
    for (std::size_t k = 0; k < n; ++k) out[i++] = next_sample(tone.hz);
    tone.samples -= static_cast<std::int64_t>(n);
    // Finished at once, so that idle() holds right after the last sample, not only at the next
    // call.
    if (tone.samples == 0) finish_tone();
  }
}

}  // namespace volt
