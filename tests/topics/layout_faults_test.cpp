// Layout faults that showed only at some states or after some histories: a value run into its neighbour, a
// letter cut by a later fill, a stale column or pixel left by a longer value, a period line left out on the
// screen, and the menu's echo of Enter.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/run.h"
#include "support/program_run.h"
#include "support/screen_checks.h"
#include "support/text_ink.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::TraceRecord;

// The last drawing of a text that begins so.
std::optional<TraceRecord> last_drawing(const ProgramRun& r, std::string_view beginning) {
  std::optional<TraceRecord> found;
  for (const TraceRecord& t : r.trace.records)
    if (t.op == "text" && t.text.starts_with(beginning)) found = t;
  return found;
}

struct TextsCase {
  std::string keys;
  // By their beginnings: each whole, and no two meeting; or, where they `may_meet`, the last one (drawn last)
  // whole over the others.
  std::vector<std::string> texts;
  bool may_meet = false;
  friend void PrintTo(const TextsCase& c, std::ostream* os) { *os << c.keys; }
};

class TextsWholeAndApart : public ::testing::TestWithParam<TextsCase> {};

TEST_P(TextsWholeAndApart, AtTheStatesWhereTheyWereCutOrRunTogether) {
  const TextsCase& c = GetParam();
  ProgramRun r(program_pages());
  r.run(c.keys);
  std::vector<testing::TextInk> inks;
  for (const std::string& beginning : c.texts) {
    const auto t = last_drawing(r, beginning);
    ASSERT_TRUE(t) << beginning;
    inks.push_back(testing::ink_of(*t));
    if (c.may_meet && beginning != c.texts.back()) continue;
    const int cut = testing::first_cut_pixel(inks.back(), r.platform->canvas(), r.program.colours.background_colour);
    EXPECT_LT(cut, 0) << testing::describe(*t) << " is cut at " << testing::where(cut);
  }
  if (c.may_meet) return;
  for (std::size_t a = 0; a < inks.size(); ++a)
    for (std::size_t b = a + 1; b < inks.size(); ++b)
      EXPECT_LT(testing::first_meeting_pixel(inks[a], inks[b]), 0)
          << testing::describe(inks[a].text) << " meets " << testing::describe(inks[b].text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextsWholeAndApart,
    ::testing::Values(
        // Page 7, circuit 2: a reactance of 20 kΩ and more fills its format; the susceptance keeps apart.
        TextsCase{"7 2 Left*95 F7*20", {"Xc=53.05kΩ;", "Bc= 0.019mS"}},
        TextsCase{"7 2 Left*80 F7*20", {"Xc=", "Bc="}},
        // ... and at the largest susceptance it still ends left of the phasor panel's clearing.
        TextsCase{"7 2 Right*190 F8*80", {"Xc=", "Bc=10.053mS"}},
        // The same on circuit 1, where XL reaches 10 kΩ at the largest f and L.
        TextsCase{"7 Right*190 F6*80", {"XL=10.05kΩ;", "BL="}},
        // Page 7 at entry and after the guide: the capacitance is drawn before the clearing of circuit 2's
        // phasors.
        TextsCase{"7", {"C = 120nF"}},
        TextsCase{"7 F10 x", {"C = 120nF"}},
        TextsCase{"7 F10 Right x", {"C = 120nF"}},
        // Page 5 c: the frequency axis's end label beside the strip's labels; the cursor may cross it.
        TextsCase{"5 c F6*30 F7*47 Right*300", {" 2.0", "Xc"}},
        TextsCase{"5 c F5*50 F7*20", {" 5.0", "XL"}},
        // Labels that the pages' formulas put on top of each other at extreme values keep those places; the
        // one drawn last is whole.
        TextsCase{"6 Right*100 F6*60 F3*60", {"UR", "I"}, true},
        TextsCase{"6 2 Left*95 F7*20", {"UR", "I"}, true},
        TextsCase{"6 Left*95 F5*20 Down*60 F4*200", {"Uges", "I"}, true},
        TextsCase{"7 2 Left*95 F7*20", {"Iges", "IR"}, true},
        TextsCase{"5 a u Down*180 i Down*180", {"IL", "UL"}, true}));

// Colours as the screen shows them: pages clear with the background role or with pixel value 0.
Rgb shown(const ProgramRun& r, int x, int y) { return r.platform->palette()[static_cast<std::size_t>(r.pixel(x, y))]; }

struct SamePictureCase {
  std::string keys;
  std::string reference_keys;  // the same values by a direct way
  friend void PrintTo(const SamePictureCase& c, std::ostream* os) { *os << c.keys; }
};

class SameValuesSamePicture : public ::testing::TestWithParam<SamePictureCase> {};

TEST_P(SameValuesSamePicture, NothingOfAnEarlierStateIsLeft) {
  const SamePictureCase& c = GetParam();
  ProgramRun r(program_pages());
  r.run(c.keys);
  ProgramRun reference(program_pages());
  reference.run(c.reference_keys);
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) {
      const Rgb a = shown(r, x, y), b = shown(reference, x, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "left behind at (" << x << "," << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SameValuesSamePicture,
    ::testing::Values(
        // Page 5 c: the end label " 2.0" inked column 423, which neither the diagram's nor the strip's clearing
        // reached.
        SamePictureCase{"5 c F5*47 F7*20 F6*77 x", "5 c F6*30 F7*20 x"},
        // Page 5 a: the frequency starts one column left of its clearing, after the narrow "∙".
        SamePictureCase{"5 a Right*200 Left*200 x", "5 a x"},
        // Page 3 b: the time marker's top dot at the angle 0 left of the clearing, and a minus sign of the
        // instantaneous value right after the "=".
        SamePictureCase{"3 b Left*51", "3 b Right*316"},
        SamePictureCase{"3 b Right*321", "3 b Left*46"},
        // Page 3 b: the dotted line to the mean power starts above the graph, below the clearing.
        SamePictureCase{"3 b e Down*23 u Down*113 e Up*23", "3 b Down*113"}));

// Page 3 a at f 0.8 and phi 95: the second period line falls at x 636, on the screen and inside the cleared graph.
TEST(PeriodMarks, TheSecondLineIsDrawnUpToTheFrame) {
  ProgramRun r(program_pages());
  r.run("3 a F5 F5 Left*5");
  for (int y = 202; y <= 218; ++y) {
    EXPECT_EQ(r.pixel(636, y), r.program.colours.brown_colour) << "at (636," << y << ")";
    EXPECT_EQ(r.pixel(639, y), r.program.colours.text_colour) << "the frame at (639," << y << ")";
  }
}

// Printing Enter only moves the cursor, so the menu's prompt keeps its "¿" and no music note appears.
TEST(MenuEcho, EnterIsNotEchoed) {
  ProgramRun r(program_pages());
  r.run("Enter");
  std::string last_at_prompt;
  for (const TraceRecord& t : r.trace.records) {
    EXPECT_NE(t.text, "♪");
    if (t.op == "cell" && t.row == 10 && t.column == 72) last_at_prompt = t.text;
  }
  EXPECT_EQ(last_at_prompt, "¿");
  // Any other key is still shown where the prompt blinked.
  ProgramRun other(program_pages());
  other.run("x");
  EXPECT_FALSE(other.trace.with_text("x").empty());
}

}  // namespace
}  // namespace volt
