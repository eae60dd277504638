/*
 * Draws text in bitmap fonts at any pixel position and clips it at the screen's edges. The text is
 * turned into code page 437 bytes, each byte picks a glyph, and the glyph's rows are masked to
 * their visible part before single pixels are plotted. The registry holds pointers to fonts that
 * belong to others.
 */
#include "platform/text/graphics_text.h"

#include <bit>
#include <cstdint>

#include "platform/text/cp437.h"

namespace volt {

void FontRegistry::register_font(int number, const Font& font) {
  if (number < first_number || number > last_number) return;
  fonts_[static_cast<std::size_t>(number - first_number)] = &font;
}

const Font* FontRegistry::find(int number) const {
  if (number < first_number || number > last_number) return nullptr;
  return fonts_[static_cast<std::size_t>(number - first_number)];
}

namespace {

constexpr int row_bits = 32;

// The part of a glyph row that lands on the screen when the row's left edge is at x: the mask shifted so that
// bit 31 is column max(x, 0), with the columns past the right edge cleared.
std::uint32_t visible_part(std::uint32_t row, int x) {
  // Shifting a 32-bit value by 32 or more is undefined, so that case is handled first.
  if (x < 0) row = -x >= row_bits ? 0 : row << -x;
  const int room = screen_width - (x < 0 ? 0 : x);
  // With 10 columns of room the mask is 0xFFC00000, which keeps the top 10 bits. draw_glyph has
  // already returned when there is no room at all.
  if (room < row_bits) row &= ~(~std::uint32_t{0} >> room);
  return row;
}

void draw_glyph(Canvas& canvas, const Glyph& glyph, int x, int y, std::uint8_t value) {
  if (x >= screen_width || x <= -row_bits) return;
  const int first_row = y < 0 ? -y : 0;
  // The row limits here and the column mask below are what allow plot_unchecked.
  const int end_row = glyph.height < screen_height - y ? glyph.height : screen_height - y;
  const int left = x < 0 ? 0 : x;
  for (int r = first_row; r < end_row; ++r) {
    std::uint32_t bits = visible_part(glyph.rows[static_cast<std::size_t>(r)], x);
    // Takes the set bits from left to right and clears each one, so blank pixels cost nothing.
    while (bits != 0) {
      const int column = std::countl_zero(bits);
      canvas.plot_unchecked(left + column, y + r, value);
      bits &= ~(0x80000000u >> column);
    }
  }
}

// The columns from the glyph's left edge to its rightmost set pixel.
int inked_columns(const Glyph& glyph) {
  std::uint32_t any = 0;
  for (const std::uint32_t row : glyph.rows) any |= row;
  // The lowest set bit of all rows together is the rightmost ink: 0xE0000000 has 29 zeros below
  // it, giving 3 columns.
  return any == 0 ? 0 : row_bits - std::countr_zero(any);
}

}  // namespace

int draw_glyphs(Canvas& canvas, const Font& font, int x, int y, int colour, int spacing, std::string_view text) {
  const std::uint8_t value = pixel_colour(colour);
  for_each_cp437_byte(text, [&](std::uint8_t code) {
    if (code >= font.code_count) return;
    const Glyph& glyph = font.glyphs[code];
    draw_glyph(canvas, glyph, x, y, value);
    x += glyph.width + spacing;
  });
  return x;
}

std::size_t draw_glyphs_within(Canvas& canvas, const Font& font, int x, int y, int right_x, int colour, int spacing,
                               std::string_view text) {
  const std::uint8_t value = pixel_colour(colour);
  std::size_t taken = 0;
  bool full = false;
  for_each_cp437_byte(text, [&](std::uint8_t code) {
    // The walk over the text can't be stopped from here, so the remaining bytes are passed over.
    if (full) return;
    if (code < font.code_count) {
      const Glyph& glyph = font.glyphs[code];
      // Ink of 5 columns at x = 100 ends at 104 and needs right_x of at least 104. Trailing blank
      // columns and spacing don't count.
      if (x + inked_columns(glyph) - 1 > right_x) {
        full = true;
        return;
      }
      draw_glyph(canvas, glyph, x, y, value);
      x += glyph.width + spacing;
    }
    // Codes the font lacks count as taken, though they draw nothing.
    ++taken;
  });
  return taken;
}

}  // namespace volt
