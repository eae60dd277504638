#pragma once
// The host in a browser page (Emscripten): the picture on the page's canvas, the keys the page collects, tones
// as square waves through the page's sound output, on the real clock. The page's script (web/page.js) is the
// other half: it owns the canvas, the keyboard, the key bar and the sound device, and this host talks to it
// through a handful of calls.

#include <cstdint>
#include <array>
#include <optional>
#include <utility>
#include <span>
#include <string>
#include <vector>

#include "hosts/common/shown_texts.h"
#include "hosts/common/sharp_picture.h"
#include "hosts/common/square_wave.h"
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

  // What the page draws from: the screen last presented, one byte a pixel (640 x 480), and its 16 colours as
  // RGBA bytes. Both stay at their addresses for the host's life.
  const std::uint8_t* picture() const { return shown_pixels_.data(); }
  const std::uint32_t* colours() const { return colours_.data(); }
  // The rows presented since the last call, none when nothing changed; a change of the colours counts as a
  // change of every row.
  std::optional<std::pair<int, int>> take_changed_rows();
  // Where the page scales the picture itself (no WebGL): rows first ... last of the picture, scaled to width x
  // height device pixels (see SharpPicture), RGBA at the returned address, which stays valid until the size
  // changes; scaled_rows() tells which device rows that wrote. A new size means every row.
  const std::uint32_t* scale_rows(int width, int height, int first, int last);
  std::optional<std::pair<int, int>> scaled_rows() const { return scaled_rows_; }
  // The screen last presented, as the bytes of a screenshot file at the scale (see picture_file), its image data
  // in stored blocks.
  std::vector<unsigned char> screenshot(int scale) const;
  // The image rows of the screen last presented at the scale, as a screenshot file holds them before compression,
  // for the page to compress; the colours and the scale of that picture are kept for compressed_screenshot.
  std::vector<unsigned char> image_rows(int scale);
  // The screenshot file of the picture image_rows() gave, with those rows as the page compressed them (zlib).
  std::vector<unsigned char> compressed_screenshot(std::span<const unsigned char> zlib) const;
  // The screen last presented as an SVG file (picture_file).
  std::string svg() const;

  // The texts on screen for the page's reader, one a line: "h" before the title, "p" before the others; "" when
  // they are as last read, or the program is not waiting. The page asks for them after it has drawn the picture
  // they belong to, so that reading never holds a picture back.
  std::string take_reader_text();

  // For a new run: no texts on screen, no keys taken.
  void start_run();
  // What the page's reader follows: the platform's trace while the program runs.
  TraceSink& reader() { return shown_texts_; }
  // Whether the picture covers its computed results, so that the reader says "verdeckt" for them.
  void set_computed_values(ComputedValues values) { shown_texts_.set_computed_values(values); }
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

  // Tells the page that the picture changed; the page draws it at its next animation frame.
  void picture_changed(int first, int last);

  double start_ms_;
  double last_yield_ms_;
  Canvas::Pixels shown_pixels_{};
  Palette shown_palette_{};
  std::array<std::uint32_t, 16> colours_{};
  bool shown_any_ = false;
  std::optional<std::pair<int, int>> changed_rows_;
  // A picture presented that the reader has not read yet, and whether the program waits (not just lets the
  // browser breathe in a long drawing).
  bool picture_unread_ = false;
  bool waiting_ = false;
  Palette rows_palette_{};
  int rows_scale_ = 1;
  // For the page that scales on the processor: the picture in the canvas's pixel format (RGBA bytes), the
  // rows brought up to date as they are scaled, and the picture at the page's size.
  std::vector<std::uint32_t> rgba_;
  SharpPicture sharp_;
  std::vector<std::uint32_t> scaled_;
  std::optional<std::pair<int, int>> scaled_rows_;
  std::optional<SquareWave> wave_;
  ShownTexts shown_texts_;
  std::vector<KeyPress> taken_;
};

}  // namespace volt
