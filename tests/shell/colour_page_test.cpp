// The colour page and what each colour scheme does to the menu.

#include <gtest/gtest.h>

#include "shell/colour_page.h"
#include "support/program_run.h"

namespace volt {
namespace {

using testing::ProgramRun;

// Presses "f" and a scheme key at the menu, then reads two records of the run: the screen's pixels
// and the trace of drawn texts with their colours. The scheme keys act on the menu drawn
// afterwards, so the first test looks at the last title and label of the trace. The next two tests
// watch the colour page itself, its blinking mark and the echo of the key, and the last one asks
// scheme_for_key directly.
TEST(ColourPage, EachSchemeKeyRecoloursTheNextMenu) {
  struct Case {
    std::string_view keys;
    Rgb background;
    int bar_pixel;
    int text_colour;
    int highlight_colour;
  };
  const Rgb grey{170, 170, 170}, white{255, 255, 255}, black{0, 0, 0};
  // "f s f Enter" leaves the grey page first, so ending on grey shows that Enter restores full
  // colour. "f S" and "f x" start from grey and show that nothing changed.
  const Case cases[] = {
      {"f s", white, 15, 8, 8},   // black on white: the bars vanish into the white page
      {"f w", black, 0, 15, 15},  // white on black
      {"f f", black, 0, 15, 14},  // colours on black
      {"f c", white, 15, 8, 6},   // colours on white
      {"f s f Enter", grey, 1, 15, 14},
      {"f S", grey, 1, 15, 14},  // upper case keeps the scheme
      {"f x", grey, 1, 15, 14},
  };
  for (const Case& c : cases) {
    ProgramRun r;
    r.run(c.keys);
    EXPECT_EQ(r.background(), c.background) << c.keys;
    EXPECT_EQ(r.pixel(5, 5), c.bar_pixel) << c.keys;
    const auto titles = r.trace.with_text(" >>>>>                 Voltarikum                 <<<<< ");
    // The first title was drawn before the scheme key; without a second one, back() would test the
    // old colours.
    ASSERT_GE(titles.size(), 2u) << c.keys;
    EXPECT_EQ(titles.back().colour, c.text_colour) << c.keys;
    const auto labels = r.trace.with_text("Auswahl");
    // Only this check tells "f w" from "f f": background, bar and text colour agree, the label is
    // 15 or 14.
    EXPECT_EQ(labels.back().colour, c.highlight_colour) << c.keys;
  }
}

TEST(ColourPage, DrawsItsRowsOverTheMenuAndBlinksInTheTextAndPanelColours) {
  ProgramRun r;
  r.host.press_at(0, testing::char_key('f'));
  r.run("", 3);  // the page is still up when the run ends
  const auto first = r.trace.with_text("* Farbdarstellung in vollen Farben                            =  RETURN = <─┘");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].row, 23);
  EXPECT_EQ(first[0].column, 3);
  EXPECT_EQ(first[0].colour, 15);
  ASSERT_EQ(r.trace.with_text("* Hintergrund weiß,    sonst farbig für Windows-Farbdruck     =  c ").size(), 1u);
  EXPECT_EQ(r.trace.with_text("* Hintergrund weiß,    sonst farbig für Windows-Farbdruck     =  c ")[0].row, 27);
  EXPECT_EQ(r.pixel(320, 350), 3) << "the cyan panel";

  // Collects the prompt's cell in drawing order. Colour 3 is the panel's own, so the second
  // drawing of a mark erases it.
  std::vector<std::pair<std::string, int>> marks;
  for (const auto& rec : r.trace.records)
    if (rec.op == "cell" && rec.row == 25 && rec.column == 73) marks.emplace_back(rec.text, rec.colour);
  ASSERT_GE(marks.size(), 4u);
  EXPECT_EQ(marks[0], (std::pair<std::string, int>{"?", 15}));
  EXPECT_EQ(marks[1], (std::pair<std::string, int>{"?", 3}));
  EXPECT_EQ(marks[2], (std::pair<std::string, int>{"¿", 15}));
  EXPECT_EQ(marks[3], (std::pair<std::string, int>{"¿", 3}));
}

TEST(ColourPage, TheChosenKeyIsEchoedInTheHighlightColour) {
  ProgramRun r;
  r.run("f w");
  const auto echo = r.trace.with_text("w");
  ASSERT_EQ(echo.size(), 1u);
  EXPECT_EQ(echo[0].row, 27);
  EXPECT_EQ(echo[0].column, 73);
  EXPECT_EQ(echo[0].colour, 14);
}

TEST(ColourPage, SchemeKeysAreExactAndCaseSensitive) {
  for (const std::string_view key : {"s", "w", "f", "c", "\r"}) EXPECT_TRUE(scheme_for_key(key)) << key;
  // The empty key, "ss" and " s" show that neither a prefix match nor trimmed blanks count.
  for (const std::string_view key : {"S", "W", "F", "C", "", "ss", " s", "x"}) EXPECT_FALSE(scheme_for_key(key)) << key;
}

}  // namespace
}  // namespace volt
