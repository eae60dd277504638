/*
 * Checks the four built-in bitmap fonts against the sizes, widths and shapes that page layouts
 * rely on, then feeds a tiny font text to parse_bdf in intact and damaged form. A glyph row is a
 * 32-bit word whose highest bit is the leftmost column, and the helpers turn such rows into single
 * pixels, counts and ink boxes. Characters written as UTF-8 go through to_cp437 to become glyph
 * indices. The tables hold accessor functions instead of fonts, so one loop can run the same
 * checks on each font and still recognise a particular one by its function.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/text/cp437.h"
#include "platform/text/font.h"

namespace volt {
namespace {

const Font& font31() { return builtin_font(BuiltinFont::heading31); }
const Font& font32() { return builtin_font(BuiltinFont::small32); }
const Font& font35() { return builtin_font(BuiltinFont::body35); }
const Font& cell_font() { return builtin_font(BuiltinFont::cell8x16); }

// Expects exactly one byte per character. An empty result yields code 0, so the test reports the
// failure and goes on instead of reading past the string. The cast matters because char may be
// signed, and codes from 128 up would become negative indices.
std::uint8_t code_of(std::string_view utf8) {
  const std::string bytes = to_cp437(utf8);
  EXPECT_EQ(bytes.size(), 1u) << utf8;
  return bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes[0]);
}

const Glyph& glyph(const Font& font, std::string_view utf8) { return font.glyphs[code_of(utf8)]; }

// Looks at all stored rows, including those below the glyph's stated height, so stray bits there
// count as ink.
bool has_ink(const Glyph& g) {
  for (const auto row : g.rows) {
    if (row != 0) return true;
  }
  return false;
}

// Column x is bit 31 − x, so x = 3 tests 0x10000000. Positions outside the glyph read as blank,
// which lets callers probe the neighbours of edge pixels; the limit on x also prevents a shift by
// 32 or more, which is undefined.
bool pixel(const Glyph& g, int x, int y) {
  return y >= 0 && y < max_glyph_rows && x >= 0 && x < 32 && ((g.rows[static_cast<std::size_t>(y)] << x) & 0x80000000u);
}

// The smallest box around a glyph's set pixels.
struct Ink {
  // The box starts inverted so that the first inked row sets every side. A blank glyph keeps these
  // values and reports a width of −32, so check has_ink first where a glyph may be blank.
  int left = 32, right = -1, top = max_glyph_rows, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

Ink ink_of(const Glyph& g) {
  Ink ink;
  for (int y = 0; y < max_glyph_rows; ++y) {
    const std::uint32_t row = g.rows[static_cast<std::size_t>(y)];
    // Without this skip a blank row would still move top and bottom.
    if (row == 0) continue;
    ink.top = std::min(ink.top, y);
    ink.bottom = y;
    // For the row 0x50000000 there is one leading zero and there are 28 trailing ones, which gives
    // columns 1 to 3.
    ink.left = std::min(ink.left, std::countl_zero(row));
    ink.right = std::max(ink.right, 31 - std::countr_zero(row));
  }
  return ink;
}

// Expected measures of one font. From code_count on the font has no glyphs, and tests that look up
// characters skip those codes.
struct FontCase {
  const char* name;
  const Font& (*font)();
  int cell_height;
  int code_count;
  int text_rows;  // rows that letters, digits and signs stay within
};

// In font31 the cell is two rows taller than the text: only box and block characters may use rows
// 12 and 13.
const FontCase font_cases[] = {
    {"font31", font31, 14, 256, 12},
    {"font32", font32, 8, 256, 8},
    {"font35", font35, 12, 226, 12},
    {"cell", cell_font, 16, 256, 16},
};

// In code page 437 the codes 176 to 223 are the shades, lines and solid blocks. They fill their
// cells so that neighbours join, which exempts them from the limits on letters.
bool is_box_or_block(std::uint8_t code) { return code >= 176 && code <= 223; }

TEST(BuiltinFonts, HaveTheirCellHeightsAndCodeRanges) {
  for (const auto& c : font_cases) {
    const Font& font = c.font();
    EXPECT_EQ(font.cell_height, c.cell_height) << c.name;
    EXPECT_EQ(font.code_count, c.code_count) << c.name;
    // Runs over all 256 entries even for the font with 226 codes, since the glyph table has its
    // full length in each font.
    for (int code = 0; code < 256; ++code) {
      const Glyph& g = font.glyphs[static_cast<std::size_t>(code)];
      EXPECT_LE(g.height, c.cell_height) << c.name << " code " << code;
      if (!is_box_or_block(static_cast<std::uint8_t>(code))) {
        EXPECT_LE(g.height, c.text_rows) << c.name << " code " << code;
      }
    }
  }
}

// The advances the pages' layouts are made for, character by character.
TEST(BuiltinFonts, HaveTheWidthsThePagesAreLaidOutFor) {
  struct WidthCase {
    const char* name;
    const Font& (*font)();
    const char* characters;
    int width;
  };
  // A row holds for every character in its string, so changing one glyph's width means moving that
  // character to another row.
  const WidthCase cases[] = {
      {"font31", font31, "0123456789", 7},
      {"font31", font31, " ", 4},
      {"font32", font32, "abcdeghkmnopqrsuvwxyzABCDEFGHJKLMNOPQRSTUVWXYZ023456789äöüßÄÖÜµΩ", 6},
      {"font32", font32, "il:", 2},
      {"font32", font32, "t", 3},
      {"font32", font32, "f1 ", 4},
      {"font35", font35, "W", 12},
      {"font35", font35, "A", 8},
      {"font35", font35, "a023456789", 6},
      {"font35", font35, "1", 4},
      {"font35", font35, " ", 3},
      {"cell", cell_font, "Wi ", 8},
  };
  for (const auto& c : cases) {
    for (const char code : to_cp437(c.characters)) {
      // The code goes through an unsigned type to index correctly, and then to int so that a
      // failure prints a number and not a character.
      EXPECT_EQ(int(c.font().glyphs[static_cast<std::uint8_t>(code)].width), c.width)
          << c.name << " code " << int(static_cast<std::uint8_t>(code));
    }
  }
}

// The small font's glyphs carry no blank column of their own: with spacing 0 neighbours touch, with spacing 1
// exactly one blank column parts them. The arrows and the box drawing keep their cells.
TEST(BuiltinFonts, SmallFontGlyphsAreExactlyAsWideAsTheirInk) {
  for (int code = 1; code < 255; ++code) {
    const Glyph& g = font32().glyphs[static_cast<std::size_t>(code)];
    // Blank glyphs have no ink box to compare. Codes 24 to 27 and 165 are arrows, whose sizes have
    // tests of their own below.
    if (!has_ink(g) || is_box_or_block(static_cast<std::uint8_t>(code)) || (code >= 24 && code <= 27) || code == 165)
      continue;
    const Ink ink = ink_of(g);
    EXPECT_EQ(ink.left, 0) << "code " << code;
    EXPECT_EQ(ink.right, g.width - 1) << "code " << code;
  }
}

TEST(BuiltinFonts, BodyFontHasNoGlyphsFrom226) {
  for (int code = 226; code < 256; ++code) {
    const Glyph& g = font35().glyphs[static_cast<std::size_t>(code)];
    EXPECT_EQ(g.width, 0) << code;
    EXPECT_FALSE(has_ink(g)) << code;
  }
}

TEST(BuiltinFonts, DrawTheCharactersThePagesUse) {
  const char* required[] = {"Ä", "Ö", "Ü", "ä", "ö", "ü", "ß", "°", "²", "√", "∙", "π", "Ω",
                            "≈", "û", "¿", "»", "«", "─", "┘", "µ", "?", "A", "z", "0", "9"};
  for (const auto& c : font_cases) {
    for (const char* text : required) {
      const std::uint8_t code = code_of(text);
      // The body font ends at 225, which is ß, so signs with higher codes such as π, Ω, ° and √
      // are not asked of it.
      if (code >= c.code_count) continue;
      EXPECT_TRUE(has_ink(c.font().glyphs[code])) << c.name << " " << text;
    }
  }
}

TEST(BuiltinFonts, UmlautsDifferFromTheirBaseLetters) {
  const std::pair<const char*, const char*> pairs[] = {{"Ä", "A"}, {"Ö", "O"}, {"Ü", "U"}, {"ä", "a"}, {"ö", "o"}, {"ü", "u"}};
  for (const auto& c : font_cases) {
    for (const auto& [umlaut, base] : pairs) {
      // Compares the pixels and not the widths, so an umlaut that fell back to its base letter
      // would fail here.
      EXPECT_NE(glyph(c.font(), umlaut).rows, glyph(c.font(), base).rows) << c.name << " " << umlaut;
    }
  }
}

TEST(BuiltinFonts, HeadingFontSpecialGlyphsHaveTheirSizes) {
  struct SpecialCase {
    int code, width, height, ink_width, ink_height;
  };
  // Width and height are the glyph's own measures, the last two those of its ink. They can differ:
  // the registered sign is 12 rows high with only 9 rows between its first and last ink.
  const SpecialCase cases[] = {
      {13, 8, 12, 8, 9},   // registered sign
      {14, 8, 12, 8, 9},   // circled C
      {18, 11, 12, 11, 11},  // key cap outline
      {21, 7, 7, 7, 7},    {22, 7, 7, 7, 7},  {23, 7, 7, 7, 7}, {24, 7, 7, 7, 7},  // arrows
  };
  for (const auto& c : cases) {
    const Glyph& g = font31().glyphs[static_cast<std::size_t>(c.code)];
    EXPECT_EQ(g.width, c.width) << c.code;
    EXPECT_EQ(g.height, c.height) << c.code;
    EXPECT_EQ(ink_of(g).width(), c.ink_width) << c.code;
    EXPECT_EQ(ink_of(g).height(), c.ink_height) << c.code;
  }
}

TEST(BuiltinFonts, AxisArrowHasItsShaftOnRowSix) {
  const Glyph& arrow = font31().glyphs[197];
  EXPECT_EQ(arrow.width, 8);
  // All eight columns of the advance are set, so the shaft joins whatever line ends at the glyph's
  // left edge.
  EXPECT_EQ(arrow.rows[6], 0xFF000000u);
  EXPECT_EQ(ink_of(arrow).right, 7);
}

TEST(BuiltinFonts, KeyCapArrowsSitInsideTheOutlineWithEqualMargins) {
  const Glyph& cap = font31().glyphs[18];
  for (int code = 21; code <= 24; ++code) {
    const Glyph& arrow = font31().glyphs[static_cast<std::size_t>(code)];
    const Ink ink = ink_of(arrow);
    // The arrow is drawn two pixels right of and below the cap's origin. With ink in columns 0 to
    // 6 it covers 2 to 8, which leaves one blank column on each side: 0 + 2 − 1 = 1 and 9 − (6 +
    // 2) = 1.
    EXPECT_EQ(ink.left + 2 - 1, 9 - (ink.right + 2)) << code;  // the outline's inner columns are 1 ... 9
    EXPECT_EQ(ink.top + 2 - 1, 9 - (ink.bottom + 2)) << code;
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 11; ++x) {
        // Coordinates here are those of the cap, so x − 2 and y − 2 can be negative; pixel then
        // answers false and the position is skipped.
        if (!pixel(arrow, x - 2, y - 2)) continue;
        EXPECT_FALSE(pixel(cap, x, y)) << code;
        // Only the four direct neighbours have to be blank; an outline pixel touching diagonally
        // is allowed.
        EXPECT_FALSE(pixel(cap, x - 1, y) || pixel(cap, x + 1, y) || pixel(cap, x, y - 1) || pixel(cap, x, y + 1))
            << "arrow " << code << " touches the outline at " << x << "," << y;
      }
    }
  }
}

int pixels_in_row(const Glyph& g, int y) { return std::popcount(g.rows[static_cast<std::size_t>(y)]); }

int pixels_in_column(const Glyph& g, int x) {
  int n = 0;
  for (int y = 0; y < max_glyph_rows; ++y) n += pixel(g, x, y) ? 1 : 0;
  return n;
}

// An arrow ends in a single pixel at its tip.
void expect_points(const Glyph& g, char direction, const std::string& where) {
  const Ink ink = ink_of(g);
  // The tip is the outermost inked row or column in the given direction. The rest of the shape
  // isn't looked at, and a letter other than these four checks nothing.
  switch (direction) {
    case 'U': EXPECT_EQ(pixels_in_row(g, ink.top), 1) << where; break;
    case 'D': EXPECT_EQ(pixels_in_row(g, ink.bottom), 1) << where; break;
    case 'L': EXPECT_EQ(pixels_in_column(g, ink.left), 1) << where; break;
    case 'R': EXPECT_EQ(pixels_in_column(g, ink.right), 1) << where; break;
  }
}

TEST(BuiltinFonts, ArrowsPointTheirWay) {
  // Up, down, right, left: codes 21 ... 24 in the heading font, 24 ... 27 in the small and the cell font.
  const std::string directions = "UDRL";
  for (int i = 0; i < 4; ++i) {
    expect_points(font31().glyphs[static_cast<std::size_t>(21 + i)], directions[i], "font31 " + std::to_string(21 + i));
    expect_points(font32().glyphs[static_cast<std::size_t>(24 + i)], directions[i], "font32 " + std::to_string(24 + i));
    expect_points(cell_font().glyphs[static_cast<std::size_t>(24 + i)], directions[i], "cell " + std::to_string(24 + i));
  }
}

TEST(BuiltinFonts, SmallFontArrowsHaveTheirSizes) {
  for (int code = 24; code <= 27; ++code) {
    const Glyph& g = font32().glyphs[static_cast<std::size_t>(code)];
    EXPECT_EQ(g.width, 6) << code;
    EXPECT_EQ(g.height, 8) << code;
  }
}

TEST(BuiltinFonts, ReturnArrowGoesDownOnTheLeftThenRightToItsHead) {
  const Glyph& g = font32().glyphs[165];
  EXPECT_EQ(g.width, 8);
  EXPECT_EQ(g.height, 8);
  const Ink ink = ink_of(g);
  EXPECT_EQ(ink.left, 0);
  EXPECT_EQ(ink.top, 0);
  // The stroke down starts at the top left; the stroke to the right runs along the row where it ends.
  int corner_row = ink.top;
  while (pixel(g, 0, corner_row + 1)) ++corner_row;
  // The corner is the last row of the unbroken stroke in column 0, found by walking down from the
  // top. At least four rows must belong to it before the line turns right.
  EXPECT_GE(corner_row, 3);
  for (int x = 0; x <= ink.right; ++x) EXPECT_TRUE(pixel(g, x, corner_row)) << x;
  // One column before the tip the head spreads to the rows above and below the shaft.
  EXPECT_TRUE(pixel(g, ink.right - 1, corner_row - 1));
  EXPECT_TRUE(pixel(g, ink.right - 1, corner_row + 1));
}

TEST(BuiltinFonts, CellFontIsEightWideWithTheUsualArrows) {
  for (int code = 0; code < 256; ++code) EXPECT_EQ(cell_font().glyphs[static_cast<std::size_t>(code)].width, 8) << code;
  for (const char* arrow : {"↑", "↓", "→", "←"}) EXPECT_TRUE(has_ink(glyph(cell_font(), arrow))) << arrow;
  // The arrow maps to a code below 32, a range that ASCII reserves for control characters.
  EXPECT_EQ(code_of("↑"), 24);
}

// Which cell edges each box-drawing character's strokes reach: up, down, left, right.
struct BoxCase {
  const char* text;
  const char* edges;
};
// Rows follow the code order from 179 to 223. Double lines count like single ones, and the three
// shades 176 to 178 are left out.
const BoxCase box_cases[] = {
    {"│", "UD"},   {"┤", "UDL"},  {"╡", "UDL"},  {"╢", "UDL"},  {"╖", "DL"},   {"╕", "DL"},   {"╣", "UDL"},
    {"║", "UD"},   {"╗", "DL"},   {"╝", "UL"},   {"╜", "UL"},   {"╛", "UL"},   {"┐", "DL"},   {"└", "UR"},
    {"┴", "ULR"},  {"┬", "DLR"},  {"├", "UDR"},  {"─", "LR"},   {"┼", "UDLR"}, {"╞", "UDR"},  {"╟", "UDR"},
    {"╚", "UR"},   {"╔", "DR"},   {"╩", "ULR"},  {"╦", "DLR"},  {"╠", "UDR"},  {"═", "LR"},   {"╬", "UDLR"},
    {"╧", "ULR"},  {"╨", "ULR"},  {"╤", "DLR"},  {"╥", "DLR"},  {"╙", "UR"},   {"╘", "UR"},   {"╒", "DR"},
    {"╓", "DR"},   {"╫", "UDLR"}, {"╪", "UDLR"}, {"┘", "UL"},   {"┌", "DR"},   {"█", "UDLR"}, {"▄", "DLR"},
    {"▌", "UDL"},  {"▐", "UDR"},  {"▀", "ULR"},
};

TEST(BuiltinFonts, BoxDrawingStrokesReachTheCellEdgesSoCellsJoin) {
  for (const auto& c : font_cases) {
    const Font& font = c.font();
    for (const auto& box : box_cases) {
      const std::uint8_t code = code_of(box.text);
      if (code >= font.code_count) continue;
      if (c.font == font31 && code == 197) continue;  // the axis arrow has this code in the heading font
      const Glyph& g = font.glyphs[code];
      const Ink ink = ink_of(g);
      const std::string edges = box.edges;
      const std::string where = std::string(c.name) + " " + box.text;
      // Each comparison works both ways: a listed edge must be reached and an unlisted one must
      // not. For "┘" with "UL" the ink starts in row 0 and column 0 but has to stop short of the
      // bottom row and the last column.
      EXPECT_EQ(ink.top == 0, edges.find('U') != std::string::npos) << where;
      EXPECT_EQ(ink.bottom == font.cell_height - 1, edges.find('D') != std::string::npos) << where;
      EXPECT_EQ(ink.left == 0, edges.find('L') != std::string::npos) << where;
      EXPECT_EQ(ink.right == g.width - 1, edges.find('R') != std::string::npos) << where;
    }
  }
}

TEST(BuiltinFonts, HorizontalBoxStrokesLineUpWithTheHyphen) {
  // "<─┘" draws the Enter key in the key legends: the line must continue the arrow's middle.
  for (const auto& c : font_cases) {
    if (c.font == cell_font) continue;
    const Ink hyphen = ink_of(glyph(c.font(), "-"));
    const Ink line = ink_of(glyph(c.font(), "─"));
    // Only the top rows are compared, so the two strokes may differ in thickness.
    EXPECT_EQ(line.top, hyphen.top) << c.name;
  }
}

// --- parse_bdf ---

constexpr std::string_view tiny_font =
    "STARTFONT 2.1\n"
    "FONT -test-tiny\n"
    "SIZE 6 75 75\n"
    "FONTBOUNDINGBOX 5 6 0 -2\n"
    "STARTPROPERTIES 2\n"
    "FONT_ASCENT 4\n"
    "FONT_DESCENT 2\n"
    "ENDPROPERTIES\n"
    "CHARS 4\n"
    "STARTCHAR A\n"
    "ENCODING 65\n"
    "DWIDTH 5 0\n"
    "BBX 3 2 1 1\n"
    "BITMAP\n"
    "A0\n"
    "40\n"
    "ENDCHAR\n"
    "COMMENT descender below the baseline\n"
    "STARTCHAR g\n"
    "ENCODING 103\n"
    "DWIDTH 2 0\n"
    "BBX 1 3 0 -2\n"
    "BITMAP\n"
    "80\n"
    "80\n"
    "80\n"
    "ENDCHAR\n"
    "STARTCHAR wide\n"
    "ENCODING 200\n"
    "DWIDTH 20 0\n"
    "BBX 20 1 0 0\n"
    "BITMAP\n"
    "800010\n"
    "ENDCHAR\n"
    "STARTCHAR unencoded\n"
    "ENCODING -1\n"
    "DWIDTH 9 0\n"
    "BBX 1 1 0 0\n"
    "BITMAP\n"
    "80\n"
    "ENDCHAR\n"
    "ENDFONT\n";

TEST(ParseBdf, PlacesRowsBelowTheAscentLine) {
  const Font font = parse_bdf(tiny_font);
  const Glyph& a = font.glyphs['A'];
  EXPECT_EQ(a.width, 5);
  // The first row is the ascent minus the box's offset and height: 4 − (1 + 2) = 1. Height counts
  // from the top of the cell to the last row of the box, blank rows included.
  EXPECT_EQ(a.height, 3);  // rows 1 and 2, counted from the top
  EXPECT_EQ(a.rows[0], 0u);
  EXPECT_EQ(a.rows[1], 0x50000000u);  // "A0" shifted one column right by the box offset
  EXPECT_EQ(a.rows[2], 0x20000000u);
  const Glyph& g = font.glyphs['g'];
  EXPECT_EQ(g.width, 2);
  // The box begins two rows below the baseline, so its rows are 4 − (−2 + 3) = 3 to 5 and reach
  // the bottom of the cell.
  EXPECT_EQ(g.height, 6);
  EXPECT_EQ(g.rows[3], 0x80000000u);
  EXPECT_EQ(g.rows[5], 0x80000000u);
  // Twenty columns take three bytes per row, and "800010" sets columns 0 and 19.
  EXPECT_EQ(font.glyphs[200].rows[3], 0x80001000u);
  // Ascent 4 plus descent 2.
  EXPECT_EQ(font.cell_height, 6);
  EXPECT_EQ(font.code_count, 256);
}

TEST(ParseBdf, LeavesCodesFromTheCodeCountEmpty) {
  // The limit drops code 200 without an error and keeps code 103, which lies below it.
  const Font font = parse_bdf(tiny_font, 150);
  EXPECT_EQ(font.code_count, 150);
  EXPECT_EQ(font.glyphs['g'].width, 2);
  EXPECT_EQ(font.glyphs[200].width, 0);
  EXPECT_FALSE(has_ink(font.glyphs[200]));
}

// Changes the first occurrence only. If the pattern is absent the test fails and the text comes
// back unchanged, which shows that tiny_font and the pattern no longer match.
std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
  std::string s(text);
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(ParseBdf, RejectsMalformedText) {
  // Each text has one defect, so a throw can be traced to a single rule. An advance of 33 exceeds
  // the 32 columns of a row, and so does a box of 3 columns at offset 30. The last entry removes
  // both sources of the ascent, because the bounding box alone would do.
  const std::string broken[] = {
      "",
      "hello\n",
      replaced(tiny_font, "ENDFONT\n", ""),
      replaced(tiny_font, "40\nENDCHAR\n", "40\n"),
      replaced(tiny_font, "A0\n40\n", "A0\n"),
      replaced(tiny_font, "A0\n", "G0\n"),
      replaced(tiny_font, "A0\n", "A\n"),
      replaced(tiny_font, "DWIDTH 5 0", "DWIDTH 33 0"),
      replaced(tiny_font, "DWIDTH 5 0", "DWIDTH x 0"),
      replaced(tiny_font, "BBX 3 2 1 1\n", ""),
      replaced(tiny_font, "BBX 3 2 1 1", "BBX 3 2 30 1"),
      replaced(tiny_font, "BBX 3 2 1 1", "BBX 3 2 1 4"),      // above the ascent line
      replaced(tiny_font, "BBX 1 3 0 -2", "BBX 1 3 0 -14"),   // past row 16
      replaced(tiny_font, "BITMAP\n80\n80\n80\n", ""),
      replaced(replaced(tiny_font, "FONT_ASCENT 4\n", ""), "FONTBOUNDINGBOX 5 6 0 -2\n", ""),
  };
  for (const auto& text : broken) {
    EXPECT_THROW(parse_bdf(text), std::runtime_error) << text.substr(0, 400);
  }
}

TEST(ParseBdf, TakesTheAscentFromTheBoundingBoxWhenThePropertyIsMissing) {
  const Font font = parse_bdf(replaced(tiny_font, "FONT_ASCENT 4\n", ""));
  // The bounding box "5 6 0 -2" gives 6 + (−2) = 4, the same ascent as the removed property, so
  // the glyph lands on the same row.
  EXPECT_EQ(font.glyphs['A'].rows[1], 0x50000000u);
}

}  // namespace
}  // namespace volt
