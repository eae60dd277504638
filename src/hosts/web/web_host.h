#pragma once
// The host in a browser page (Emscripten): the picture on the page's canvas, the keys the page collects, tones
// as square waves through the page's sound output, on the real clock. The page's script (web/page.js) is the
// other half: it owns the canvas, the keyboard, the key bar and the sound device, and this host talks to it
// through a handful of calls.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hosts/common/shown_texts.h"
#include "hosts/common/sharp_picture.h"
#include "hosts/desktop/square_wave.h"
#include "platform/host.h"
#include "platform/timing.h"

namespace volt {

class WebHost final : public Host {
 public:
  WebHost();

  void present(const Frame& frame) override;
  void poll_input(InputSink& sink) override;
  std::int64_t now_us() override;
  // Yields to the browser until time_us or until the page has a key for the program, whichever comes first.
  void sleep_until(std::int64_t time_us) override;
  void queue_tone(int hz, std::int64_t duration_us) override;
  void key_taken(KeyPress key) override { taken_.push_back(key); }
  // A person watches: the picture of an animation step is kept for a display frame.
  std::int64_t display_frame_us() const override { return display_frame_length_us; }

  // The page shows the picture at width x height device pixels from now on (see SharpPicture); returns the
  // picture last presented at that size, RGBA, valid until the next present or view call.
  const std::uint32_t* view(int width, int height);
  // The screen last presented, as the bytes of a screenshot file, its image data in stored blocks.
  std::vector<unsigned char> screenshot() const;
  // The image rows of the screen last presented, as a screenshot file holds them before compression, for the
  // page to compress; the colours of that screen are kept for compressed_screenshot.
  std::vector<unsigned char> image_rows();
  // The screenshot file of the screen image_rows() gave, with those rows as the page compressed them (zlib).
  std::vector<unsigned char> compressed_screenshot(std::span<const unsigned char> zlib) const;

  // For a new run: no texts on screen, no keys taken.
  void start_run();
  // What the page's reader follows: the platform's trace while the program runs.
  TraceSink& reader() { return shown_texts_; }
  // The presses the program has taken since the run started, the address's script's and the page's, in the
  // order it took them: a link with them shows what the page shows.
  const std::vector<KeyPress>& taken() const { return taken_; }
  // The page has opened its sound output at this rate; tones queued from now on are heard.
  void start_sound(int sample_rate);
  // The next samples of the sound output: the queued tones, then silence.
  void render_sound(std::span<std::int16_t> out);

 private:
  // Lets the browser show the picture and handle events when drawing has run long without a wait.
  void yield_if_busy();

  double start_ms_;
  double last_yield_ms_;
  Canvas::Pixels shown_pixels_{};
  Palette shown_palette_{};
  Palette rows_palette_{};
  // The picture in the canvas's pixel format (RGBA bytes), rebuilt at every present.
  std::vector<std::uint32_t> rgba_;
  // The picture at the page's size; until the page gives one, 640 x 480.
  SharpPicture sharp_;
  std::vector<std::uint32_t> scaled_;
  std::optional<SquareWave> wave_;
  ShownTexts shown_texts_;
  std::vector<KeyPress> taken_;
};

}  // namespace volt
