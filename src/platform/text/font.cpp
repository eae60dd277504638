/*
 * Parses BDF font text into fixed arrays of glyph bitmaps and hands out the program's embedded
 * fonts. The text goes through a line reader: parse_bdf handles the font's header lines and passes
 * each glyph record to read_glyph, which moves the same reader on past ENDCHAR. The ascent has to
 * be known before the first glyph, because it decides the row where each bitmap starts. Malformed
 * input ends in an exception that carries the line number.
 */
#include "platform/text/font.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace volt::fonts {
// The BDF texts of src/platform/fonts, embedded by the build.
extern const std::string_view font31_bdf, font32_bdf, font35_bdf, cell8x16_bdf;
}  // namespace volt::fonts

namespace volt {

namespace {

// A glyph row is one 32-bit word, so a bitmap can't reach past column 32.
constexpr int max_glyph_columns = 32;

[[noreturn]] void fail(int line, const std::string& what) {
  throw std::runtime_error("BDF line " + std::to_string(line) + ": " + what);
}

// Walks a text line by line and splits lines into blank-separated words, without copying.
class LineReader {
 public:
  // Only views are kept, so the text must outlive the reader and the words taken from it.
  explicit LineReader(std::string_view text) : rest_(text) {}

  bool next() {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    line_ = rest_.substr(0, end);
    // The test for npos matters: npos + 1 wraps to 0, and the last line would be read again
    // forever.
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
    ++number_;
    words_ = line_;
    return true;
  }

  // The next word of the current line, empty at its end.
  std::string_view word() {
    const std::size_t start = words_.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
      words_ = {};
      return {};
    }
    words_.remove_prefix(start);
    const std::size_t end = words_.find_first_of(" \t");
    const std::string_view w = words_.substr(0, end);
    words_.remove_prefix(w.size());
    return w;
  }

  // The whole word has to be a number that fits an int: "12a", a missing word and an overflowing
  // value all fail.
  int integer() {
    const std::string_view w = word();
    int value = 0;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (w.empty() || error != std::errc{} || end != w.data() + w.size()) fail(number_, "expected a number");
    return value;
  }

  int number() const { return number_; }

 private:
  std::string_view rest_;
  std::string_view line_;
  std::string_view words_;
  int number_ = 0;
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One bitmap row as the program keeps it: bit 31 is the glyph's left edge, `x_offset` columns left of the ink.
std::uint32_t bitmap_row(std::string_view hex, int box_width, int x_offset, int line) {
  // Rows are padded to whole bytes, two digits each: a box 11 wide needs (11 + 7) / 8 * 2 = 4
  // digits.
  const int digits = (box_width + 7) / 8 * 2;
  if (static_cast<int>(hex.size()) < digits) fail(line, "bitmap row too short");
  std::uint32_t row = 0;
  for (int column = 0; column < box_width; ++column) {
    const int digit = hex_digit(hex[static_cast<std::size_t>(column / 4)]);
    if (digit < 0) fail(line, "bitmap row is not hexadecimal");
    // Each digit holds four columns, highest bit first. With x_offset 2, a first digit of 8 sets
    // column 0 of the box, which is bit 29 of the row. The caller's check that x_offset +
    // box_width is at most 32 keeps the shift below 32.
    if ((digit >> (3 - column % 4)) & 1) row |= 0x80000000u >> (x_offset + column);
  }
  // Digits beyond the box's columns add no pixels but must still be hexadecimal; for a width of 11
  // this starts at digit 3.
  for (std::size_t i = static_cast<std::size_t>((box_width + 3) / 4); i < hex.size(); ++i) {
    if (hex_digit(hex[i]) < 0) fail(line, "bitmap row is not hexadecimal");
  }
  return row;
}

struct Box {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};

// Reads one glyph record after its STARTCHAR line, up to and including ENDCHAR; stores it when its code is
// one the font keeps.
void read_glyph(LineReader& in, int ascent, Font& font) {
  int code = -1;
  int advance = -1;
  Box box;
  bool has_box = false;
  while (true) {
    if (!in.next()) fail(in.number(), "glyph without ENDCHAR");
    const std::string_view key = in.word();
    if (key == "ENCODING") {
      code = in.integer();
    } else if (key == "DWIDTH") {
      advance = in.integer();
    } else if (key == "BBX") {
      box.width = in.integer();
      box.height = in.integer();
      box.x = in.integer();
      box.y = in.integer();
      has_box = true;
    } else if (key == "BITMAP") {
      // Leaves the loop at once, so BBX and DWIDTH must come before BITMAP in the record.
      break;
    } else if (key == "ENDCHAR") {
      fail(in.number(), "glyph without BITMAP");
    }
  }
  if (!has_box) fail(in.number(), "glyph without BBX");
  if (advance < 0 || advance > max_glyph_columns) fail(in.number(), "glyph width outside 0 ... 32");
  // BDF measures upward from the baseline, rows count downward from the ascent. With ascent 11, a
  // box 9 high at y = -2 starts at row 11 - (-2 + 9) = 4.
  const int top = ascent - (box.y + box.height);
  if (box.width < 0 || box.height < 0 || box.x < 0 || box.x + box.width > max_glyph_columns) {
    fail(in.number(), "glyph bitmap outside 32 columns");
  }
  // An empty box, as a space may have, stores no rows, so its position doesn't matter.
  if (box.height > 0 && (top < 0 || top + box.height > max_glyph_rows)) {
    fail(in.number(), "glyph bitmap outside the 16 rows below the ascent");
  }

  Glyph glyph;
  glyph.width = static_cast<std::uint8_t>(advance);
  // Counts rows down to the bottom of the box, not the full cell: top 4 and box height 9 give 13.
  // An empty box gives 0, yet the glyph still advances by its width.
  glyph.height = static_cast<std::uint8_t>(box.height > 0 ? top + box.height : 0);
  for (int r = 0; r < box.height; ++r) {
    if (!in.next()) fail(in.number(), "bitmap cut short");
    glyph.rows[static_cast<std::size_t>(top + r)] = bitmap_row(in.word(), box.width, box.x, in.number());
  }
  if (!in.next() || in.word() != "ENDCHAR") fail(in.number(), "expected ENDCHAR");
  // The record has been read and checked in full by now, so a malformed glyph fails even if its
  // code is not kept. A missing ENCODING leaves code at -1 and the glyph is dropped; a repeated
  // code replaces the earlier glyph.
  if (code >= 0 && code < font.code_count && code < static_cast<int>(font.glyphs.size())) {
    font.glyphs[static_cast<std::size_t>(code)] = glyph;
  }
}

Font parse_builtin(std::string_view bdf, int code_count, int cell_height) {
  Font font = parse_bdf(bdf, code_count);
  // The cell height given by the caller replaces the ascent plus descent that parse_bdf worked
  // out.
  font.cell_height = cell_height;
  return font;
}

}  // namespace

Font parse_bdf(std::string_view bdf, int code_count) {
  Font font;
  font.code_count = code_count;
  LineReader in(bdf);
  if (!in.next() || in.word() != "STARTFONT") fail(in.number(), "not a BDF font");
  int ascent = -1;
  int descent = 0;
  int box_ascent = -1;
  while (true) {
    if (!in.next()) fail(in.number(), "font without ENDFONT");
    const std::string_view key = in.word();
    if (key == "FONT_ASCENT") {
      ascent = in.integer();
    } else if (key == "FONT_DESCENT") {
      descent = in.integer();
    } else if (key == "FONTBOUNDINGBOX") {
      // Width and x offset are read only to step over them. The height plus the y offset gives the
      // ascent: 16 and -4 make 12.
      in.integer();
      const int height = in.integer();
      in.integer();
      box_ascent = height + in.integer();
    } else if (key == "STARTCHAR") {
      // The bounding box is only a fallback, so FONT_ASCENT wins whichever of the two header lines
      // comes first.
      if (ascent < 0) ascent = box_ascent;
      if (ascent < 0) fail(in.number(), "glyph before FONT_ASCENT or FONTBOUNDINGBOX");
      read_glyph(in, ascent, font);
    } else if (key == "ENDFONT") {
      break;
    }
  }
  if (ascent < 0) fail(in.number(), "font without FONT_ASCENT");
  font.cell_height = ascent + descent;
  return font;
}

// Each font is parsed when it is first asked for and then lives until the program ends, so
// references to it may be kept. If parsing throws, the next call tries again.
const Font& builtin_font(BuiltinFont which) {
  switch (which) {
    case BuiltinFont::heading31: {
      static const Font font = parse_builtin(fonts::font31_bdf, 256, 14);
      return font;
    }
    case BuiltinFont::small32: {
      static const Font font = parse_builtin(fonts::font32_bdf, 256, 8);
      return font;
    }
    case BuiltinFont::body35: {
      // Codes from 226 up are not stored, and the lower code count makes drawing skip them too.
      static const Font font = parse_builtin(fonts::font35_bdf, 226, 12);
      return font;
    }
    case BuiltinFont::cell8x16: {
      static const Font font = parse_builtin(fonts::cell8x16_bdf, 256, 16);
      return font;
    }
  }
  throw std::invalid_argument("unknown built-in font");
}

}  // namespace volt
