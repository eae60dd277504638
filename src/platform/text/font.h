#pragma once
// Bitmap fonts: a glyph per code page 437 byte, drawn from its top-left corner.

#include <array>
#include <cstdint>
#include <string_view>

namespace volt {

constexpr int max_glyph_rows = 16;

struct Glyph {
  std::uint8_t width = 0;   // advance in pixels, before the spacing of draw_text
  std::uint8_t height = 0;  // rows from the top of the cell
  // rows[r] bit 31 is the leftmost pixel of row r.
  std::array<std::uint32_t, max_glyph_rows> rows{};
};

struct Font {
  int cell_height = 0;
  int code_count = 256;  // codes at or above this are skipped when drawing
  std::array<Glyph, 256> glyphs{};
};

// Reads a BDF font whose ENCODING values are code page 437 bytes. Glyphs are placed so that the font's ascent
// line is the top row; a glyph's width is its DWIDTH. Codes from code_count up are left empty.
// Throws std::runtime_error on text that is not such a font.
Font parse_bdf(std::string_view bdf, int code_count = 256);

// The program's own fonts, parsed once from the embedded BDF text.
enum class BuiltinFont { heading31, small32, body35, cell8x16 };
const Font& builtin_font(BuiltinFont which);

}  // namespace volt
