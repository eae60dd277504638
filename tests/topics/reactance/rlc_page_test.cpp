// The page on current and voltage at R, L and C, driven through the headless host.

#include "topics/reactance/rlc_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.h"
#include "support/screen_checks.h"

namespace volt {
namespace {

using testing::ExpectedText;
using testing::PixelCheck;
using testing::ProgramRun;
using testing::ScreenBox;
using testing::TraceRecord;

constexpr std::string_view title =
    ">>>>   Strom und Spannung bei Widerstand - Spule - Kondensator im Wechselstromkreis   <<<<";
constexpr std::string_view remark =
    "Merke: Die Phasenlage gibt immer die Phase der Spannung U bezogen auf den Strom I an.";

// The phasor and sine columns: everything a pass redraws.
constexpr ScreenBox changing_columns = {1, 35, 460, 462};

struct RlcPageRun {
  ProgramRun run{MenuTable{{"4", run_rlc_page}}};

  // Opens the page from the menu, then plays the keys.
  explicit RlcPageRun(std::string_view keys) { run.run("4 " + std::string(keys), 2); }

  std::size_t count(std::string_view text) const { return run.trace.with_text(text).size(); }
  int pixel(int x, int y) const { return run.pixel(x, y); }

  // The texts drawn after the time axis label of the last sine grid: the period marks come first if at all.
  bool last_grid_has_period_marks() const {
    const auto& records = run.trace.records;
    std::size_t last_axis = records.size();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].op == "text" && records[i].text == "┼ t") last_axis = i;
    for (std::size_t i = last_axis + 1; i < records.size(); ++i)
      if (records[i].op == "text") return records[i].text == "0" && records[i].x == 147 && records[i].y == 102;
    return false;
  }
};

TEST(RlcPage, OpensWithItsTextsAtTheirPlaces) {
  RlcPageRun page("");
  testing::expect_texts(
      page.run,
      {
          {10, 2, std::string(title)},
          {20, 18, "Zeigerbilder U/I:"},
          {220, 18, "sinusförmige Darstellungen U/I:"},
          {465, 18, "Erklärungen:"},
          {465, 38, "ohmscher Widerstand an U~:"},
          {465, 181, "Spule an U~:"},
          {465, 324, "Kondensator an U~:"},
          // The explanations: the coil's third line ends with the article of the given fourth.
          {465, 134, "bleibt unverändert."},
          {465, 253, "Die Induktionsspannung ist bei"},
          {465, 265, "der stärksten Stromänderung"},
          {465, 277, "am größten; sie verzögert den"},
          {465, 396, "Erst muss ein Strom fließen,"},
          {593, 134, "UR und"},
          {465, 146, "IR sind in Phase.  phi(R) = 0"},
          {625, 147, "°"},
          {465, 289, "Strom IL um 90° ."},
          {548, 290, "°"},
          {561, 289, "UL eilt dem IL"},
          {465, 301, "um 90°   voraus.  phi(L) = +90"},
          {499, 302, "°"},
          {629, 302, "°"},
          {465, 432, "Uc eilt dem Ic um 90° nach."},
          {559, 444, "phi(C) = -90"},
          {629, 445, "°"},
          {483, 77, "≈"},
          {470, 218, "f"},
          {585, 75, "R"},
          {585, 218, "L"},
          {585, 363, "C"},
          {518, 80, "UR"},
          {540, 205, "IL"},
          {518, 366, "Uc"},
          {540, 348, "Ic"},
          {131, 37, "60"},
          {131, 200, "40"},
          {131, 363, "20"},
          {136, 383, "0"},
          {440, 100, "┼ t"},
          {147, 102, "0"},
          {181, 102, "T/4"},
          {225, 102, "T/2"},
          {265, 102, "T∙3/4"},
          {325, 102, "T"},
      });
  EXPECT_EQ(page.count("<┘=Menü"), 1u);
  EXPECT_EQ(page.count("Eingabe= F10"), 0u) << "this page has no second signal to enter";
  const ColourRoles& c = page.run.program.colours;
  EXPECT_EQ(page.run.trace.with_text("UR und").at(0).colour, c.highlight_colour);
  EXPECT_EQ(page.run.trace.with_text("Ic").at(0).colour, c.red_colour);
  EXPECT_EQ(page.run.trace.with_text("Uc").at(0).colour, c.blue_colour);
}

struct KeyCase {
  std::string_view keys;
  std::vector<PixelCheck> shows;
  std::vector<PixelCheck> lacks;  // pixels that must not show the role
  friend void PrintTo(const KeyCase& k, std::ostream* os) { *os << '"' << k.keys << '"'; }
};

class RlcPageKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RlcPageKeys, ChangeAllThreeRowsTogether) {
  const KeyCase& k = GetParam();
  RlcPageRun page(k.keys);
  testing::expect_pixels(page.run, k.shows);
  const ColourRoles& c = page.run.program.colours;
  for (const PixelCheck& check : k.lacks)
    EXPECT_NE(page.pixel(check.x, check.y), c.*check.role) << "at (" << check.x << "," << check.y << ")";
}

constexpr auto blue = &ColourRoles::blue_colour;
constexpr auto red = &ColourRoles::red_colour;
constexpr auto drawing = &ColourRoles::drawing_colour;

INSTANTIATE_TEST_SUITE_P(
    Table, RlcPageKeys,
    ::testing::Values(
        // Voltages 60 pixels, currents 40; UR and IR to the right, UL up, Uc down, IL and Ic to the right. The
        // curves peak a quarter period (45 pixels) in or start at their peaks; the arcs run from current to
        // voltage, a quarter turn counter-clockwise for L and clockwise for C.
        KeyCase{"",
                {{120, 100, blue}, {100, 100, red}, {65, 190, blue}, {100, 243, red}, {65, 440, blue},
                 {100, 386, red}, {190, 40, blue}, {190, 60, red}, {145, 183, blue}, {190, 203, red},
                 {145, 446, blue}, {190, 346, red}, {65, 223, drawing}, {85, 243, drawing}, {65, 406, drawing},
                 {85, 386, drawing},
                 // The circuits: voltage arrows down, current arrows right, the coil's box filled, the
                 // resistor's open, the capacitor's plates.
                 {515, 80, blue}, {540, 60, red}, {515, 366, blue}, {540, 346, red}, {572, 223, drawing},
                 {570, 367, drawing}, {570, 364, drawing}},
                {{51, 257, drawing}, {51, 372, drawing}, {572, 80, drawing}}},
        KeyCase{"Up", {{190, 40, blue}}, {{190, 39, blue}}},
        // An amplitude of 0: flat voltages on the centre lines, no voltage pointers left.
        KeyCase{"Down*61",
                {{190, 100, blue}, {190, 243, blue}, {190, 386, blue}, {190, 60, red}},
                {{65, 190, blue}, {65, 440, blue}, {120, 100, blue}}},
        KeyCase{"i Up*25", {{190, 40, red}, {190, 183, red}, {190, 326, red}, {145, 183, blue}, {145, 446, blue}},
                {{190, 39, red}}},
        KeyCase{"i Down*41", {{190, 100, red}}, {{190, 60, red}}},
        KeyCase{"i Up u Down", {{190, 59, red}, {190, 41, blue}}, {{190, 60, red}}},
        KeyCase{"Left*90",
                {{65, 45, blue}, {65, 65, red}, {10, 243, blue}, {65, 208, red}, {120, 386, blue}, {65, 351, red},
                 {145, 40, blue}},
                {}},
        // From phase 0, Right gives 359: both R curves start a pixel below the centre line.
        KeyCase{"Right", {{145, 101, red}}, {{145, 100, red}}},
        KeyCase{"Right*90",
                {{65, 155, blue}, {65, 135, red}, {120, 243, blue}, {65, 278, red}, {10, 386, blue},
                 {65, 421, red}},
                {}},
        // k stops at 6: UL crosses its centre line after 15 time units; at 5.9 it does not.
        KeyCase{"F6*50", {{152, 243, blue}}, {}},
        KeyCase{"F6*49", {}, {{152, 243, blue}}},
        // k stops at 0.3: UL crosses after 300 time units; at 0.4 it does not.
        KeyCase{"F5*7", {{295, 243, blue}}, {}},
        KeyCase{"F5*6", {}, {{295, 243, blue}}}));

struct SamePictureCase {
  std::string_view keys;
  std::string_view reference_keys;
  friend void PrintTo(const SamePictureCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }
};

class RlcPageLimits : public ::testing::TestWithParam<SamePictureCase> {};

TEST_P(RlcPageLimits, GoNoFurther) {
  const SamePictureCase& c = GetParam();
  RlcPageRun page(c.keys);
  RlcPageRun reference(c.reference_keys);
  testing::expect_same_pixels(page.run, reference.run, changing_columns, c.keys);
}

INSTANTIATE_TEST_SUITE_P(Table, RlcPageLimits,
                         ::testing::Values(SamePictureCase{"Left*360", ""}, SamePictureCase{"Right*360", ""},
                                           SamePictureCase{"Up*5", ""}, SamePictureCase{"Down*70", "Down*60"},
                                           SamePictureCase{"i Up*30", "i Up*20"},
                                           SamePictureCase{"F6*60", "F6*50"}, SamePictureCase{"F5*20", "F5*7"}));

struct PeriodCase {
  std::string_view keys;
  bool marked;
  friend void PrintTo(const PeriodCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }
};

class RlcPagePeriodMarks : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(RlcPagePeriodMarks, ShowOnlyWhileKRoundsToOne) {
  const PeriodCase& c = GetParam();
  RlcPageRun page(c.keys);
  EXPECT_EQ(page.last_grid_has_period_marks(), c.marked);
  // The marks of an earlier pass are gone with the grid.
  EXPECT_EQ(page.pixel(327, 105) == page.run.program.colours.drawing_colour, c.marked);
}

INSTANTIATE_TEST_SUITE_P(Table, RlcPagePeriodMarks,
                         ::testing::Values(PeriodCase{"", true}, PeriodCase{"F6", false}, PeriodCase{"F6 F5", true},
                                           PeriodCase{"F5", false}, PeriodCase{"F6*10 F5*10", true},
                                           PeriodCase{"Left*45 Up", true}));

struct LeavingCase {
  std::string_view keys;
  bool remark_shown;
  bool menu_again;
  friend void PrintTo(const LeavingCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }
};

class RlcPageLeaving : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(RlcPageLeaving, EnterShowsTheRemarkAndTheNextKeyTheMenu) {
  const LeavingCase& c = GetParam();
  RlcPageRun page(c.keys);
  const std::vector<TraceRecord> remarks = page.run.trace.with_text(remark);
  ASSERT_EQ(remarks.size(), c.remark_shown ? 1u : 0u);
  if (c.remark_shown) {
    EXPECT_EQ(remarks[0].x, 20);
    EXPECT_EQ(remarks[0].y, 449);
    EXPECT_EQ(remarks[0].spacing, 0);
    EXPECT_EQ(remarks[0].colour, page.run.program.colours.highlight_colour);
  }
  EXPECT_EQ(page.count("Auswahl"), c.menu_again ? 2u : 1u);
  EXPECT_EQ(page.count(title), 1u) << "the key that ends the remark does not act on the menu";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RlcPageLeaving,
    ::testing::Values(LeavingCase{"Enter", true, false}, LeavingCase{"Enter 4", true, true},
                      // Keys still trapped act without ending the remark; Left and Right are plain keys there.
                      LeavingCase{"Enter F5 F6 Up Down F12", true, false},
                      LeavingCase{"Enter Left", true, true}, LeavingCase{"Enter Right", true, true},
                      // After a freeze, Enter is read by the page.
                      LeavingCase{"F12 Enter", true, false}, LeavingCase{"u i x", false, false}));

TEST(RlcPage, RemarkReplacesTheKeyLegendWithTheBanner) {
  RlcPageRun page("Enter");
  EXPECT_EQ(page.count("ein »Ferrantix♪« -Programm"), 2u) << "on the menu and under the remark";
  const ColourRoles& c = page.run.program.colours;
  for (int y = 464; y <= 478; ++y)
    for (int x = 1; x <= 200; ++x) ASSERT_EQ(page.pixel(x, y), c.background_colour) << x << "," << y;
  EXPECT_NE(page.pixel(639, 470), c.background_colour) << "the frame stays";
}

}  // namespace
}  // namespace volt
