#pragma once
// The texts the screen shows now, for those who cannot see it (the web page's live region for screen readers).
// Every text the program draws reaches the trace, graphics text and text cells alike; each is kept with the
// pixels of its glyphs and leaves as soon as any of them has changed: covered by a later drawing, cleared by a
// box, or overwritten by another text. A text drawn again where it stands replaces itself, so each is there once.
// Texts without a letter or digit (key caps, arrowheads, a blinking prompt) are drawing, not words, and not read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/trace.h"

namespace volt {

class ShownTexts final : public TraceSink {
 public:
  // One line of the screen in reading order; the top line is the page's title.
  struct Line {
    std::string text;  // UTF-8, its texts left to right, blanks collapsed
    bool title = false;
    friend bool operator==(const Line&, const Line&) = default;
  };

  void text(std::int64_t tick, int x, int y, int font, int colour, int spacing, std::string_view text) override;
  void cell(std::int64_t tick, int row, int column, int colour, std::string_view text) override;
  void drawn(const Canvas& canvas, TextBox box) override;
  void tone(std::int64_t, int, double) override {}
  void beep(std::int64_t) override {}
  void exit(std::int64_t, RunEnd) override {}

  // Forgets every text, for a new run.
  void clear();
  // Lets go of the texts whose glyphs the pixels no longer show; true when the lines changed since the last call.
  bool update(const Canvas::Pixels& pixels);
  // The texts on screen, top to bottom, each line left to right.
  const std::vector<Line>& lines() const { return lines_; }

 private:
  struct Shown {
    std::string text;  // code page 437 bytes as drawn
    int font = 0;      // 0 for text cells
    TextBox box;
    std::uint8_t colour = 0;
    std::vector<std::uint32_t> ink;  // the pixels (offsets into the screen) that showed its colour when drawn
  };

  void remember(std::string_view cp437, int font, int colour);
  std::vector<Line> read_lines() const;

  std::vector<Shown> shown_;
  // The text of the last text() or cell(), waiting for drawn() to say where its glyphs went.
  std::string pending_text_;
  int pending_font_ = 0;
  std::uint8_t pending_colour_ = 0;
  bool pending_ = false;
  bool changed_ = false;
  std::vector<Line> lines_;
};

}  // namespace volt
