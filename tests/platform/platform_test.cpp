// The screen as the platform shows it: palette and background, the pen, text cells and graphics text calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "platform/platform.h"
#include "platform/text/font.h"
#include "support/test_host.h"

namespace volt {
namespace {

using testing::TestHost;

// Draws through the platform and checks the result in three places: the pixel values on the
// canvas, the palette that turns those values into colours, and the trace written as JSON lines.
// Keeping pixel values and palette apart is what lets the background change without redrawing.
// Every test starts in graphics mode with two fonts registered, on a platform and trace of its
// own.
class PlatformScreenTest : public ::testing::Test {
 protected:
  // The order of these members matters: the platform is built on the host, and the trace writer on
  // the text stream.
  TestHost host;
  std::unique_ptr<Platform> p = std::make_unique<Platform>(host);
  std::ostringstream trace_text;
  JsonTraceWriter trace{trace_text};

  void SetUp() override {
    p->set_graphics_mode();
    p->register_font(TextFont::heading, builtin_font(BuiltinFont::heading31));
    p->register_font(TextFont::body, builtin_font(BuiltinFont::body35));
    // The trace is attached last, so nothing from the setup can get into the text that some tests
    // compare as a whole.
    p->set_trace(&trace);
  }
  int count_pixels(int value) const {
    int n = 0;
    for (const auto v : p->canvas().pixels()) n += v == value;
    return n;
  }
};

TEST_F(PlatformScreenTest, TheBackgroundIsASixBitPaletteValueShownForPixelValueZero) {
  struct Case {
    int value;
    Rgb shown;
  };
  // The low three bits give blue, green and red at 170, the high three add 85 to the same colours.
  // So 20 is 16 + 4: 85 of green and 170 of red.
  for (const Case c : {Case{0, {0, 0, 0}}, Case{7, {170, 170, 170}}, Case{63, {255, 255, 255}}, Case{1, {0, 0, 170}},
                       Case{56, {85, 85, 85}}, Case{20, {170, 85, 0}}}) {
    p->set_colour(15, c.value);
    EXPECT_EQ(p->palette()[0], c.shown) << c.value;
    EXPECT_EQ(p->frame().palette[0], c.shown) << c.value;
  }
  // Only entry 0 follows the background; the entries for the other pixel values keep their
  // colours.
  EXPECT_EQ(p->palette()[7], (Rgb{170, 170, 170}));
  EXPECT_EQ(p->palette()[15], (Rgb{255, 255, 255}));
}

TEST_F(PlatformScreenTest, ChangingTheBackgroundRecoloursThePageButNotThePixelsDrawn) {
  p->fill_box({10, 10}, {20, 20}, 4);
  p->set_colour(15, 63);
  // The untouched pixel still holds 0 and turns white through the palette alone.
  EXPECT_EQ(p->canvas().pixel(0, 0), 0);
  EXPECT_EQ(p->canvas().pixel(15, 15), 4);
  EXPECT_EQ(p->palette()[0], (Rgb{255, 255, 255}));
}

TEST_F(PlatformScreenTest, ColourSixtyThreeDrawsWhiteAndTheDefaultColourIsTheForeground) {
  p->set_pixel({5, 5}, 63);
  EXPECT_EQ(p->canvas().pixel(5, 5), 15);
  p->set_colour(12);
  p->draw_line({0, 100}, {9, 100});
  p->draw_box({20, 100}, {30, 110});
  EXPECT_EQ(p->canvas().pixel(4, 100), 12);
  // Column 20 is the left edge of the box, so this pixel is on its outline.
  EXPECT_EQ(p->canvas().pixel(20, 105), 12);
}

TEST_F(PlatformScreenTest, ClearScreenPutsThePenAtTheCentreAndEveryPixelToZero) {
  p->fill_box({0, 0}, {639, 479}, 3);
  p->draw_line({1, 2}, {3, 4});
  EXPECT_EQ(p->canvas().pen(), (Point{3, 4}));
  p->clear_screen();
  EXPECT_EQ(p->canvas().pen(), (Point{320, 240}));
  EXPECT_EQ(count_pixels(0), 640 * 480);
}

TEST_F(PlatformScreenTest, GraphicsTextIsTracedWithItsRoundedPositionAndColour) {
  // Both halves go to the lower, even number, 70 and 2, and colour 63 is traced as the 15 that is
  // drawn.
  p->draw_text({70.5, 2.5}, 63, TextFont::heading, "Wechselstromkenngrößen");
  EXPECT_EQ(trace_text.str(),
            "{\"t\":0,\"op\":\"text\",\"x\":70,\"y\":2,\"font\":31,\"colour\":15,\"spacing\":1,"
            "\"text\":\"Wechselstromkenngrößen\"}\n");
  EXPECT_GT(count_pixels(15), 50);
}

TEST_F(PlatformScreenTest, SpacingIsTheBlankColumnsAfterEachGlyphAndTracedAsTheirNumber) {
  p->draw_text({10, 100}, 14, TextFont::heading, "HH", Spacing::none);
  p->draw_text({10, 200}, 14, TextFont::heading, "HH");
  EXPECT_EQ(trace_text.str(),
            "{\"t\":0,\"op\":\"text\",\"x\":10,\"y\":100,\"font\":31,\"colour\":14,\"spacing\":0,\"text\":\"HH\"}\n"
            "{\"t\":0,\"op\":\"text\",\"x\":10,\"y\":200,\"font\":31,\"colour\":14,\"spacing\":1,\"text\":\"HH\"}\n");
  // The second H starts one column further right with the default spacing.
  auto rightmost_ink = [&](int top) {
    // Stays -1 when no ink is found. Two blank texts would then compare -1 with 0, so the test
    // cannot pass without drawing.
    int right = -1;
    for (int y = top; y < top + 14; ++y)
      for (int x = 0; x < 60; ++x)
        if (p->canvas().pixel(x, y) == 14) right = std::max(right, x);
    return right;
  };
  EXPECT_EQ(rightmost_ink(200), rightmost_ink(100) + 1);
}

// The drawing calls take a position {x, y}, a named font and a colour number; a call with the two coordinates
// loose, a font number, or the font and the colour swapped does not compile.
template <typename... Args>
constexpr bool draws_text_with = requires(Platform& p, Args... args) { p.draw_text(args...); };
// A call that does not fit makes the requires expression false instead of stopping the build, so
// the refused forms can be asserted as well.
static_assert(draws_text_with<Position, int, TextFont, std::string_view>);
static_assert(draws_text_with<Position, int, TextFont, std::string_view, Spacing>);
static_assert(!draws_text_with<Position, TextFont, int, std::string_view>);
static_assert(!draws_text_with<Position, int, int, std::string_view>);
static_assert(!draws_text_with<Position, int, TextFont, std::string_view, int>);
static_assert(!draws_text_with<double, double, int, int, int, std::string_view>);
template <typename... Args>
constexpr bool draws_line_with = requires(Platform& p, Args... args) { p.draw_line(args...); };
static_assert(draws_line_with<Position, Position, int>);
static_assert(!draws_line_with<double, double, double, double, int>);
static_assert(!std::is_convertible_v<double, Position> && !std::is_convertible_v<int, TextFont>);

TEST_F(PlatformScreenTest, AnEmptyTextOrAnUnregisteredFontDrawsNothing) {
  p->draw_text({100, 100}, 14, TextFont::heading, "");
  p->draw_text({100, 100}, 14, static_cast<TextFont>(33), "Hallo");
  p->draw_text({100, 100}, 14, TextFont::label, "Hallo");  // 32 is not registered in this test
  EXPECT_EQ(count_pixels(14), 0);
  // A call that draws nothing leaves no trace line either.
  EXPECT_EQ(trace_text.str(), "");
}

TEST_F(PlatformScreenTest, PrintTextDrawsTextCellsAndMovesToTheNextRowUnlessTold) {
  // The cells themselves: tests/platform/text/text_cells_test.cpp.
  p->set_colour(14);
  p->locate(9, 69);
  p->print_text("Auswahl");
  // Seven characters from column 69 end at 75, well inside the row, so it is the default ending
  // that moves the cursor to row 10, column 1. With stay it only steps past the one character,
  // from 72 to 73.
  EXPECT_EQ(p->cursor_row(), 10);
  EXPECT_EQ(p->cursor_column(), 1);
  p->locate(10, 72);
  p->print_text("?", AfterPrint::stay);
  EXPECT_EQ(p->cursor_row(), 10);
  EXPECT_EQ(p->cursor_column(), 73);
  p->locate(30, 79);
  p->print_text("abc");
  // Row 30 is the last, as 480 lines hold 30 cells of 16, so the cursor goes back to column 1
  // without leaving the row.
  EXPECT_EQ(p->cursor_row(), 30);
  EXPECT_EQ(p->cursor_column(), 1);
  EXPECT_NE(trace_text.str().find("{\"t\":0,\"op\":\"cell\",\"row\":9,\"col\":69,\"colour\":14,\"text\":\"Auswahl\"}"),
            std::string::npos);
}

TEST_F(PlatformScreenTest, CellTextIsTransparent) {
  p->fill_box({0, 0}, {639, 479}, 9);
  p->draw_cell_text(1, 1, 14, "A");
  int inked = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      const auto v = p->canvas().pixel(x, y);
      // Within the cell a pixel is either the old fill or the text's ink; a 0 would mean the
      // cell's background had been painted. The count below makes sure a letter was drawn at all.
      ASSERT_TRUE(v == 9 || v == 14);
      inked += v == 14;
    }
  EXPECT_GT(inked, 10);
}

}  // namespace
}  // namespace volt
