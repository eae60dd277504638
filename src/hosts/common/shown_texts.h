#pragma once
// The texts the screen shows now, for those who cannot see it (the web page's live region for screen readers).
// Every text the program draws reaches the trace, graphics text and text cells alike; each is kept with the
// pixels of its glyphs and leaves as soon as any of them has changed: covered by a later drawing, cleared by a
// box, or overwritten by another text. A text drawn again where it stands replaces itself, so each is there once.
// Texts without a letter or digit (key caps, arrowheads, a blinking prompt) are drawing, not words, and not read,
// and neither are the scale numbers of a graph's axes. A page gives the spoken form of a formula whose fraction
// bars or root signs are drawing (read_as); it stands for the formula's texts while they are on screen.
//
// The lines come panel by panel: a panel is the stretch of one backdrop colour a text stands on, bounded by the
// frame's lines and boxes (a formula's box of its own colour, a graph's box, the bands of the title and the keys).
// Each panel is read top to bottom and left to right; a panel inside another is read where it begins.
//
// While the picture covers the computed results, a text's result is read as "verdeckt", and a spoken form that
// stands for a result is left for its texts; the covered pixels do not count as the text's glyphs gone.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/screen/cover.h"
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
  void read_as(const Canvas& canvas, TextBox box, std::string_view words) override;
  void result(TextBox field, std::size_t label_bytes) override;

  // Whether the picture the reader follows covers the computed results.
  void set_computed_values(ComputedValues values);

  // Forgets every text, for a new run.
  void clear();
  // Lets go of the texts whose glyphs the pixels no longer show; true when the lines changed since the last call.
  // The palette tells which pixel values look alike (the page background and a box cleared in its colour).
  bool update(const Canvas::Pixels& pixels, const Palette& palette);
  // The texts on screen, top to bottom, each line left to right.
  const std::vector<Line>& lines() const { return lines_; }

 private:
  struct Shown {
    std::string text;  // code page 437 bytes as drawn
    int font = 0;      // 0 for text cells
    TextBox box;
    std::uint8_t colour = 0;
    std::vector<std::uint32_t> ink;  // the pixels (offsets into the screen) that showed its colour when drawn
    std::uint32_t serial = 0;        // new at every drawing, so that a spoken form knows its texts
    // A computed result's field and where its bytes begin, for a text that ends in one.
    std::optional<TextBox> result;
    std::size_t label_bytes = 0;
  };
  // A formula's spoken form and the texts it stands for.
  struct Spoken {
    TextBox box;
    std::string words;
    std::vector<std::uint32_t> texts;  // serials
  };
  // What is read, in a panel: a text, a spoken form or a panel inside it.
  struct Item {
    TextBox box;
    std::string text;  // UTF-8
    int panel = -1;    // the panel it is, for a panel inside another
  };

  void remember(std::string_view cp437, int font, int colour);
  // Whether the pixel at the offset lies in a covered result's field.
  bool covered(std::uint32_t at) const;
  // Whether the text's glyphs still show, covered results aside.
  bool still_shown(const Canvas::Pixels& pixels, const Shown& s) const;
  // Whether a spoken form would say a covered result: while results are covered, it is left for its texts.
  bool says_result(const Spoken& spoken) const;
  // The words a text is read as.
  std::string words_of(const Shown& s) const;
  std::vector<Line> read_lines(const Canvas::Pixels& pixels);
  // The panel (a backdrop region, numbered from 0) a box of the screen lies in; finds the region on first use.
  int panel_of(const Canvas::Pixels& pixels, TextBox box, std::uint8_t ink);
  std::uint8_t look(std::uint8_t pixel) const { return looks_[pixel & 15U]; }
  // Each pixel's look, and whether it is open: no mere gap in the frame.
  void find_open_backdrop(const Canvas::Pixels& pixels);
  void read_panel(const std::vector<std::vector<Item>>& contents, int panel, std::vector<Line>& lines) const;

  std::vector<Shown> shown_;
  std::vector<Spoken> spoken_;
  std::uint32_t next_serial_ = 1;
  // The panels found while reading: each pixel's panel (or none), and each panel's bounds.
  std::vector<std::uint16_t> panel_at_;
  std::vector<TextBox> panels_;
  std::vector<std::uint32_t> fill_stack_;
  std::vector<std::uint8_t> looked_;
  std::vector<std::uint8_t> open_;
  // Each pixel value's first value of the same colour.
  std::array<std::uint8_t, 16> looks_{};
  // The text of the last text() or cell(), waiting for drawn() to say where its glyphs went.
  std::string pending_text_;
  int pending_font_ = 0;
  std::uint8_t pending_colour_ = 0;
  bool pending_ = false;
  // The serial of the text drawn last, while it is kept.
  std::uint32_t last_serial_ = 0;
  ComputedValues computed_values_ = ComputedValues::shown;
  bool changed_ = false;
  std::vector<Line> lines_;
};

}  // namespace volt
