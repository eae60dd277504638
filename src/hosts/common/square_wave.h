#pragma once
// Square-wave tones played one after another, as the PC speaker played them: the sound of the hosts,
// kept apart from any audio device so that it can be tested sample by sample. The window and the web page both
// play their tones with it.

#include <array>
#include <cstdint>
#include <span>

namespace volt {

class SquareWave {
 public:
  // More than the platform ever has queued (it waits when 32 tones are pending), with room for the few that
  // the device's buffer still holds back.
  static constexpr std::size_t capacity = 64;

  SquareWave(int sample_rate, std::int16_t amplitude);

  // Appends a tone of hz for duration_us, rounded to whole samples. False, and nothing queued, when full.
  bool queue(int hz, std::int64_t duration_us);
  // Fills out with the next samples: the queued tones in order, then silence.
  void render(std::span<std::int16_t> out);
  // No tone is left to play.
  bool idle() const { return count_ == 0; }
  // Samples of the queued tones still to play.
  std::int64_t samples_left() const;

 private:
  struct Tone {
    int hz = 0;
    std::int64_t samples = 0;
  };
  Tone& current() { return tones_[head_]; }
  void finish_tone();
  std::int16_t next_sample(int hz);

  int sample_rate_;
  std::int16_t amplitude_;
  std::array<Tone, capacity> tones_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  // The wave's phase in whole numbers: 2 hz is added each sample and the level flips each time the sum passes
  // the sample rate, so every half period lasts sample_rate / (2 hz) samples on average, without drift.
  std::int64_t phase_ = 0;
  bool high_ = true;
};

}  // namespace volt
