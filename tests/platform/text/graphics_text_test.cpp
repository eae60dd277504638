/*
 * Draws text with the glyph renderer and compares the whole canvas with a picture built pixel by
 * pixel from the same glyph rows. The comparison covers clipping, spacing, colour and text limited
 * by a right edge, and it also catches pixels set where none belong. Most checks also use the
 * returned x, which is the position after the last glyph and its spacing. A separate test covers
 * the registry that maps font numbers to fonts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/screen/canvas.h"
#include "platform/text/cp437.h"
#include "platform/text/font.h"
#include "platform/text/graphics_text.h"

namespace volt {
namespace {

const Font& font31() { return builtin_font(BuiltinFont::heading31); }
const Font& font32() { return builtin_font(BuiltinFont::small32); }
const Font& font35() { return builtin_font(BuiltinFont::body35); }

// Draws a glyph pixel by pixel through the clipped writer: the plain picture the renderer must match.
void draw_reference(Canvas& canvas, const Glyph& glyph, int x, int y, int colour) {
  // Goes through all 32 columns instead of the glyph's width, so ink beyond the advance would be
  // drawn too. Positions off the screen are left to plot, which makes this usable as the reference
  // for clipping.
  for (int r = 0; r < glyph.height; ++r) {
    for (int c = 0; c < 32; ++c) {
      if ((glyph.rows[static_cast<std::size_t>(r)] << c) & 0x80000000u) canvas.plot(x + c, y + r, pixel_colour(colour));
    }
  }
}

int set_pixels(const Canvas& canvas) {
  int n = 0;
  for (const auto p : canvas.pixels()) n += p != 0 ? 1 : 0;
  return n;
}

// Each test gets a new pair of blank canvases. Tests that loop over cases declare their own inside
// the loop, because pixels from one case would spoil the next.
class GraphicsText : public ::testing::Test {
 protected:
  Canvas canvas;
  Canvas expected;
};

TEST_F(GraphicsText, DrawsLikeThePlainGlyphPictureWithTheAdvanceOfWidthPlusSpacing) {
  const int end = draw_glyphs(canvas, font35(), 100, 50, 12, 1, "Wä");
  const Glyph& w = font35().glyphs['W'];
  const Glyph& a_umlaut = font35().glyphs[0x84];
  draw_reference(expected, w, 100, 50, 12);
  draw_reference(expected, a_umlaut, 100 + w.width + 1, 50, 12);
  EXPECT_EQ(canvas.pixels(), expected.pixels());
  // Spacing follows the last glyph as well, so a further text can be drawn at the returned x
  // without a gap of its own.
  EXPECT_EQ(end, 100 + w.width + 1 + a_umlaut.width + 1);
}

TEST_F(GraphicsText, ClipsAtEveryScreenEdge) {
  struct Position {
    int x, y;
  };
  // Positions lie just inside, on and beyond each edge. At x = 636 four of the cap's 11 columns
  // remain visible, and at −5 the last six do.
  const Position positions[] = {{-5, 10},   {-31, 10}, {-40, 10}, {636, 10}, {639, 10}, {640, 10}, {10, -5},
                                {10, -12},  {10, 474}, {10, 479}, {10, 480}, {-3, -3}, {635, 475}, {-1000, -1000}};
  const Glyph& cap = font31().glyphs[18];  // the widest glyph, 11 columns
  for (const auto& p : positions) {
    Canvas drawn;
    Canvas reference;
    draw_glyphs(drawn, font31(), p.x, p.y, 15, 1, glyph::key_cap);
    draw_glyphs(drawn, font31(), p.x + 20, p.y, 15, 1, "W");
    draw_reference(reference, cap, p.x, p.y, 15);
    draw_reference(reference, font31().glyphs['W'], p.x + 20, p.y, 15);
    EXPECT_EQ(drawn.pixels(), reference.pixels()) << p.x << "," << p.y;
  }
}

TEST_F(GraphicsText, TextRunningOffTheRightEdgeIsCutNotWrapped) {
  const int end = draw_glyphs(canvas, font35(), 600, 100, 15, 1, "Wechselstromkenngrößen");
  // The returned x runs past the screen although the pixels are cut, so it can be used to measure
  // text.
  EXPECT_GT(end, screen_width);
  for (int y = 0; y < screen_height; ++y) {
    // Wrapped pixels would show up at the left of some row, and the text starts at column 600, so
    // everything before that must stay blank.
    for (int x = 0; x < 600; ++x) ASSERT_EQ(canvas.pixel(x, y), 0) << x << "," << y;
  }
  EXPECT_GT(set_pixels(canvas), 0);
}

// The ink of "%1" in font 32 drawn at x = 100: the glyphs up to the last whose ink ends at or before the right
// edge, the same pixels as the shorter text drawn alone, nothing of the one that would pass.
TEST_F(GraphicsText, TextWithinARightEdgeLeavesOutWholeTheGlyphsThatWouldPassIt) {
  // Finds the last inked column by looking at the drawn picture, which avoids relying on glyph
  // widths or spacing. It gives −1 when nothing was drawn.
  auto ink_end = [](std::string_view text) {
    Canvas alone;
    draw_glyphs(alone, font32(), 100, 50, 15, 1, text);
    int last = -1;
    for (int y = 0; y < screen_height; ++y)
      for (int x = 0; x < screen_width; ++x)
        if (alone.pixel(x, y) != 0) last = std::max(last, x);
    return last;
  };
  const int percent_end = ink_end("%");
  const int both_end = ink_end("%1");
  struct Case {
    int right_x;
    std::size_t taken;
    std::string_view drawn;
  };
  // The right edge is inclusive: at both_end two glyphs fit, and one column less leaves only "%".
  // An edge at 99 lies before the start at 100, so nothing is taken.
  for (const Case c : {Case{both_end, 2, "%1"}, Case{both_end - 1, 1, "%"}, Case{percent_end, 1, "%"},
                       Case{percent_end - 1, 0, ""}, Case{99, 0, ""}}) {
    Canvas within;
    Canvas alone;
    EXPECT_EQ(draw_glyphs_within(within, font32(), 100, 50, c.right_x, 15, 1, "%1"), c.taken) << c.right_x;
    draw_glyphs(alone, font32(), 100, 50, 15, 1, c.drawn);
    EXPECT_EQ(within.pixels(), alone.pixels()) << c.right_x;
  }
}

TEST_F(GraphicsText, DegreeSignIsSkippedInTheBodyFontOnly) {
  // The sign has code 248 and the body font ends at 225. The missing glyph adds neither width nor
  // spacing, so both calls return the same x.
  EXPECT_EQ(draw_glyphs(canvas, font35(), 10, 10, 15, 1, "90°"), draw_glyphs(expected, font35(), 10, 10, 15, 1, "90"));
  EXPECT_EQ(canvas.pixels(), expected.pixels());
  for (const Font* font : {&font31(), &font32()}) {
    Canvas with_sign;
    Canvas without_sign;
    const int end_with = draw_glyphs(with_sign, *font, 10, 10, 15, 1, "90°");
    const int end_without = draw_glyphs(without_sign, *font, 10, 10, 15, 1, "90");
    EXPECT_EQ(end_with, end_without + font->glyphs[248].width + 1);
    EXPECT_GT(set_pixels(with_sign), set_pixels(without_sign));
  }
}

TEST_F(GraphicsText, PromptsDrawnOverEachOtherShowBothGlyphs) {
  draw_glyphs(canvas, font35(), 20, 20, 15, 1, "?");
  draw_glyphs(canvas, font35(), 20, 20, 15, 1, "¿");
  draw_reference(expected, font35().glyphs['?'], 20, 20, 15);
  draw_reference(expected, font35().glyphs[168], 20, 20, 15);
  // The second prompt must leave the blank parts of its cell alone; clearing them would erase
  // pixels of the first.
  EXPECT_EQ(canvas.pixels(), expected.pixels());
  Canvas question_only;
  draw_glyphs(question_only, font35(), 20, 20, 15, 1, "?");
  EXPECT_GT(set_pixels(canvas), set_pixels(question_only));
}

TEST_F(GraphicsText, SpacingIsTheNumberOfBlankColumnsAfterEachGlyph) {
  const std::string_view text = "U=230V";
  int widths = 0;
  for (const char c : text) widths += font32().glyphs[static_cast<std::uint8_t>(c)].width;
  for (const int spacing : {0, 1, 3}) {
    Canvas drawn;
    Canvas reference;
    // Six characters bring six spacings, the one after the last included: spacing 3 adds 18
    // columns to the widths.
    EXPECT_EQ(draw_glyphs(drawn, font32(), 5, 5, 10, spacing, text), 5 + widths + spacing * 6) << spacing;
    int x = 5;
    for (const char c : text) {
      const Glyph& g = font32().glyphs[static_cast<std::uint8_t>(c)];
      draw_reference(reference, g, x, 5, 10);
      x += g.width + spacing;
    }
    EXPECT_EQ(drawn.pixels(), reference.pixels()) << spacing;
  }
}

TEST_F(GraphicsText, OnlySetBitsAreDrawnInTheColourModulo16) {
  // A coloured ground makes it visible if the renderer also writes the unset bits of a glyph.
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) canvas.plot(x, y, 5);
  }
  expected = canvas;
  draw_glyphs(canvas, font31(), 3, 3, 63, 1, "Ab");
  // The same text in colour 1 on a blank canvas serves as a mask. Where it has ink the result must
  // be 15, which is 63 modulo 16; elsewhere the old pixel must survive.
  Canvas ink;
  draw_glyphs(ink, font31(), 3, 3, 1, 1, "Ab");
  int changed = 0;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const std::uint8_t want = ink.pixel(x, y) != 0 ? 15 : expected.pixel(x, y);
      ASSERT_EQ(canvas.pixel(x, y), want) << x << "," << y;
      changed += ink.pixel(x, y) != 0 ? 1 : 0;
    }
  }
  // Guards against a pass in which no glyph was drawn at all.
  EXPECT_GT(changed, 0);
}

TEST_F(GraphicsText, EmptyTextDrawsNothingAndKeepsX) {
  EXPECT_EQ(draw_glyphs(canvas, font31(), 123, 45, 15, 1, ""), 123);
  EXPECT_EQ(set_pixels(canvas), 0);
}

TEST(FontRegistry, FindsRegisteredNumbersOnly) {
  FontRegistry registry;
  registry.register_font(31, font31());
  registry.register_font(32, font32());
  registry.register_font(35, font35());
  // Registering 29 and 64 has no effect, and the lookups below expect null for both.
  registry.register_font(29, font31());
  registry.register_font(64, font31());
  // The address is that of the registered font itself and not of a copy, so a font has to live as
  // long as the registry may hand it out.
  EXPECT_EQ(registry.find(31), &font31());
  EXPECT_EQ(registry.find(32), &font32());
  EXPECT_EQ(registry.find(35), &font35());
  for (const int number : {0, 29, 30, 33, 34, 36, 63, 64, -1}) EXPECT_EQ(registry.find(number), nullptr) << number;
  registry.clear();
  EXPECT_EQ(registry.find(31), nullptr);
}

}  // namespace
}  // namespace volt
