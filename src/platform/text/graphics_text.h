#pragma once
// Graphics text: texts drawn at any pixel position in registered fonts (numbers 30 and up), transparent,
// with a chosen number of blank columns after each glyph.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/screen/canvas.h"
#include "platform/text/font.h"

namespace volt {

// The program's three fonts, named by what they are for; the value is the number each is registered under and
// the number the trace shows.
enum class TextFont {
  heading = 31,  // 12 rows: headings, menu items, key legends, footer lines
  label = 32,    // 8 rows: formulas, values and labels on the topic pages
  body = 35,     // 12 rows, codes up to 225: body text, descriptions, help pages
};

// Blank pixel columns after each glyph: one column for nearly every text, none where small glyphs must touch.
enum class Spacing { none = 0, one_column = 1 };

class FontRegistry {
 public:
  static constexpr int first_number = 30;
  static constexpr int last_number = 63;

  // Makes the font usable under its number; the font must outlive the registry. Numbers outside 30 ... 63 are
  // ignored.
  void register_font(int number, const Font& font);
  // The font registered under the number, or nullptr.
  const Font* find(int number) const;
  void clear() { fonts_.fill(nullptr); }

 private:
  std::array<const Font*, last_number - first_number + 1> fonts_{};
};

// Draws a UTF-8 text with (x, y) the top-left corner of the first glyph; codes at or above the font's code count
// are skipped without advancing; only set bits are drawn, in colour modulo 16; clipped at the screen's edges.
// Returns the x after the last glyph.
int draw_glyphs(Canvas& canvas, const Font& font, int x, int y, int colour, int spacing, std::string_view text);
// As draw_glyphs, but only the glyphs whose ink ends at or before right_x: the first that would pass it and all
// after it are left out whole. Returns how many code page 437 bytes of the text were taken.
std::size_t draw_glyphs_within(Canvas& canvas, const Font& font, int x, int y, int right_x, int colour, int spacing,
                               std::string_view text);

}  // namespace volt
