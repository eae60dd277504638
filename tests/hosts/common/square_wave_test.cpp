// The desktop host's tones, sample by sample.

#include "hosts/common/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace volt {
namespace {

// Queues tones on a SquareWave, renders them into a buffer and measures the samples. Pitch is read
// from the sign changes, two for each period, and length from the first zero sample. That works
// because a sounding sample is plus or minus this amplitude, which therefore must not be 0, and
// silence is 0. Rendering uses up the queue, which samples_left and idle report.
constexpr std::int16_t amplitude = 6000;
constexpr std::int64_t one_second_us = 1'000'000;

// Fetches the samples piece by piece, as an audio callback would. The last piece is cut to what is
// left: 30000 samples in chunks of 7 end with one of 5. A chunk of 0 would never end.
std::vector<std::int16_t> render(SquareWave& wave, std::size_t samples, std::size_t chunk) {
  std::vector<std::int16_t> out(samples);
  for (std::size_t i = 0; i < samples; i += chunk)
    wave.render(std::span<std::int16_t>(out.data() + i, std::min(chunk, samples - i)));
  return out;
}

// Sign changes between neighbouring samples in [from, to), as a number to compare with a frequency.
double sign_changes(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int changes = 0;
  // Starts one past from, so the step into the range, where two tones may meet, is not counted.
  // Zero counts as not positive.
  for (std::size_t i = from + 1; i < to; ++i) changes += (s[i] > 0) != (s[i - 1] > 0);
  return changes;
}

std::size_t sounding_samples(const std::vector<std::int16_t>& s) {
  return static_cast<std::size_t>(std::find(s.begin(), s.end(), 0) - s.begin());
}

TEST(SquareWave, ATonesFrequencyIsHalfItsSignChangesPerSecond) {
  struct Case {
    int rate;
    int hz;
  };
  const Case cases[] = {{44100, 37}, {44100, 440}, {44100, 698}, {44100, 1046}, {48000, 800}, {44100, 5000}};
  for (const Case& c : cases) {
    SquareWave wave(c.rate, amplitude);
    ASSERT_TRUE(wave.queue(c.hz, one_second_us));
    const auto s = render(wave, static_cast<std::size_t>(c.rate), 1024);
    // 440 Hz for one second has 880 half waves but only 879 changes between them, hence the
    // tolerance of 1.
    EXPECT_NEAR(sign_changes(s, 0, s.size()), 2 * c.hz, 1) << c.hz << " Hz at " << c.rate;
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](std::int16_t v) { return std::abs(v) == amplitude; }))
        << "a square wave at one amplitude, " << c.hz << " Hz";
  }
}

TEST(SquareWave, ATonesLengthIsRoundedToWholeSamples) {
  struct Case {
    std::int64_t duration_us;
    int rate;
    std::size_t samples;
  };
  // The length is the duration times the rate, rounded to nearest: 164776 µs give 7266.6, so 7267
  // samples; 12 µs give 0.53, so 1; 11 µs give 0.49, so 0. A tone of no samples is still accepted
  // and leaves the wave idle.
  const Case cases[] = {
      {164776, 44100, 7267},  // three timer ticks
      {274627, 44100, 12111}, // five timer ticks
      {one_second_us, 48000, 48000},
      {12, 44100, 1},
      {11, 44100, 0},
      {0, 44100, 0},
  };
  for (const Case& c : cases) {
    SquareWave wave(c.rate, amplitude);
    ASSERT_TRUE(wave.queue(440, c.duration_us));
    EXPECT_EQ(wave.samples_left(), static_cast<std::int64_t>(c.samples)) << c.duration_us;
    const auto s = render(wave, c.samples + 100, 256);
    EXPECT_EQ(sounding_samples(s), c.samples) << c.duration_us;
    EXPECT_TRUE(wave.idle());
  }
}

TEST(SquareWave, TonesPlayInQueueOrderAndSilenceFollows) {
  constexpr int rate = 44100;
  SquareWave wave(rate, amplitude);
  ASSERT_TRUE(wave.queue(698, one_second_us / 2));
  ASSERT_TRUE(wave.queue(440, one_second_us / 4));
  ASSERT_TRUE(wave.queue(1046, one_second_us / 4));
  EXPECT_EQ(wave.samples_left(), rate);
  // An odd chunk size puts callback boundaries everywhere inside the tones.
  const auto s = render(wave, 2 * rate, 333);
  // Half a second of 698 Hz has 698 changes; the quarter seconds after it have half their
  // frequency, 220 and 523.
  EXPECT_NEAR(sign_changes(s, 0, rate / 2), 698, 1);
  EXPECT_NEAR(sign_changes(s, rate / 2, 3 * rate / 4), 220, 1);
  EXPECT_NEAR(sign_changes(s, 3 * rate / 4, rate), 523, 1);
  EXPECT_EQ(sounding_samples(s), static_cast<std::size_t>(rate));
  EXPECT_TRUE(std::all_of(s.begin() + rate, s.end(), [](std::int16_t v) { return v == 0; }));
  EXPECT_TRUE(wave.idle());

  // A tone queued after the silence starts at once.
  ASSERT_TRUE(wave.queue(440, one_second_us));
  const auto later = render(wave, rate, 1000);
  EXPECT_EQ(sounding_samples(later), static_cast<std::size_t>(rate));
}

TEST(SquareWave, RenderingInChunksGivesTheSameSamples) {
  auto make = [] {
    SquareWave wave(44100, amplitude);
    wave.queue(698, 164776);
    wave.queue(440, 164776);
    wave.queue(1046, 274627);
    return wave;
  };
  SquareWave whole = make();
  SquareWave chunked = make();
  // The tones take 7267 + 7267 + 12111 = 26645 samples, so the change to silence is compared too.
  EXPECT_EQ(render(whole, 30000, 30000), render(chunked, 30000, 7));
}

TEST(SquareWave, AFullQueueRefusesMoreTones) {
  SquareWave wave(44100, amplitude);
  for (std::size_t k = 0; k < SquareWave::capacity; ++k) ASSERT_TRUE(wave.queue(440, one_second_us));
  EXPECT_FALSE(wave.queue(880, one_second_us));
  // The refused tone must not have added to the time left.
  EXPECT_EQ(wave.samples_left(), static_cast<std::int64_t>(SquareWave::capacity) * 44100);
}

}  // namespace
}  // namespace volt
