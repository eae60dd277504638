// The frame, legend and diagram labels the reactance pages share, drawn by a page of the test's own behind menu
// key "4".

#include "topics/reactance/reactance_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "shell/topic_frame.h"
#include "support/program_run.h"
#include "support/screen_checks.h"

namespace volt {
namespace {

using testing::ExpectedText;
using testing::ProgramRun;

// Runs a page that draws what the test asks for and then waits for a key.
ProgramRun& run_drawing(ProgramRun& run, std::function<void(Program&)> draw) {
  // The table stays in run.program after this function returns, so draw is captured by value; a
  // reference to the parameter would dangle.
  run.program.pages = {{"4", [draw](Program& program) {
                          // Clears what was on the screen before key "4", so that the pixel checks
                          // read the colours left by draw.
                          program.platform.clear_screen();
                          draw(program);
                          // The script gives no key after "4", so the picture stays for the pixel
                          // checks; going on to show_main_menu would draw over it.
                          program.platform.wait_for_key();
                          show_main_menu(program);
                        }}};
  run.run("4");
  return run;
}

// Searches the whole trace in drawing order, keeping repeats. A text counts as footer when its y
// is exactly 466.
std::vector<std::string> texts_in_footer(const ProgramRun& r) {
  std::vector<std::string> texts;
  for (const testing::TraceRecord& t : r.trace.records)
    if (t.op == "text" && t.y == 466) texts.push_back(t.text);
  return texts;
}

// Compares whole strings, so "L<>=" is found when drawn as a text of its own, not as part of a
// longer one.
bool contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ReactanceKeyLegend, OffersLOnTheXlPageCOnTheXcPageAndBothOnTheSeriesPage) {
  struct Case {
    ReactancePage page;
    bool inductance;
    bool capacitance;
  };
  for (const Case& c : {Case{ReactancePage::xl, true, false}, Case{ReactancePage::xc, false, true},
                        Case{ReactancePage::series_lc, true, true}}) {
    // A fresh run per case: an earlier page's footer texts in the trace would spoil the checks for
    // absent keys.
    ProgramRun r;
    run_drawing(r, [&](Program& program) { draw_reactance_key_legend(program, c.page); });
    const std::vector<std::string> footer = texts_in_footer(r);
    // Compared with the flag rather than merely expected, so a key offered on the wrong page fails
    // as well.
    EXPECT_EQ(contains(footer, "L<>="), c.inductance);
    EXPECT_EQ(contains(footer, "F5/F6"), c.inductance);
    EXPECT_EQ(contains(footer, "C<>="), c.capacitance);
    EXPECT_EQ(contains(footer, "F7/F8"), c.capacitance);
    expect_texts(r, {{5, 466, "Ändern:"}, {230, 466, "f<>="}, {490, 466, "<┘=Menü"}});
    EXPECT_EQ(r.pixel(372, 470), r.program.colours.text_colour) << "separator";
  }
}

TEST(ReactanceFrame, PutsTheDividerBesideThePicturesOfEachPage) {
  for (const auto& [page, divider_x] : {std::pair{ReactancePage::xl, 423}, std::pair{ReactancePage::series_lc, 465}}) {
    ProgramRun r;
    run_drawing(r, [page](Program& program) { draw_reactance_frame(program, page); });
    const int text = r.program.colours.text_colour;
    EXPECT_EQ(r.pixel(divider_x, 17), text);
    EXPECT_EQ(r.pixel(divider_x, 462), text);
    // The column where the other page has its divider must stay free of the text colour at y =
    // 200.
    EXPECT_NE(r.pixel(divider_x == 423 ? 465 : 423, 200), text);
  }
}

TEST(ReactanceLabels, SitThreePixelsAboveTheirValuesOnEachAxis) {
  struct Case {
    ReactanceAxis axis;
    int range;
    ExpectedText label;
  };
  // The expected heights fit a scale of 200 pixels for the full range, with zero at y = 440 from
  // the bottom and y = 240 otherwise. For example, 1.6 of 2000 falling from the top lies 160
  // pixels below 240, at 400, and its label at 397; 40 of 50000 rising from the bottom lies 160
  // above 440, at 280, and its label at 277.
  const std::vector<Case> cases = {
      {ReactanceAxis::falling_from_top, 2000, {4, 257, ".2"}},
      {ReactanceAxis::falling_from_top, 2000, {1, 397, "1.6"}},
      {ReactanceAxis::rising_from_bottom, 50000, {2, 277, "40"}},
      {ReactanceAxis::rising_from_bottom, 50000, {2, 397, "10"}},
      {ReactanceAxis::rising_from_bottom, 1000, {4, 417, ".1"}},
      {ReactanceAxis::rising_from_middle, 20000, {1, 77, "16"}},
      {ReactanceAxis::rising_from_middle, 20000, {4, 217, " 2"}},
      {ReactanceAxis::falling_from_top, 5000, {6, 317, "2"}},
      {ReactanceAxis::rising_from_middle, 10000, {6, 77, "8"}},
  };
  for (const Case& c : cases) {
    ProgramRun r;
    run_drawing(r, [&](Program& program) { draw_reactance_labels(program, c.axis, c.range); });
    SCOPED_TRACE(c.range);
    expect_texts(r, {c.label});
  }
}

TEST(ReactanceLabels, TheAxisFromTheBottomHasNoSetFor20kOhm) {
  ProgramRun r;
  run_drawing(r, [](Program& program) { draw_reactance_labels(program, ReactanceAxis::rising_from_bottom, 20000); });
  for (const testing::TraceRecord& t : r.trace.records) {
    if (t.op == "text") {
      // The axis labels in the cases above start at x = 1 to 6, so a text there would be a label.
      // The check runs over the whole trace, not just this page's texts.
      EXPECT_GT(t.x, 6) << "label " << t.text << " at y " << t.y;
    }
  }
}

TEST(FrequencyLabels, ShowKilohertzForEachRangeAtTheGivenHeight) {
  struct Case {
    int range;
    ExpectedText first;
    ExpectedText last;
  };
  // The first label names a fifth of the range and the last four fifths: 1 and 4 for 5000. The y
  // passed in comes back unchanged, without the three-pixel lift of the reactance labels.
  for (const Case& c : {Case{1000, {88, 444, "0.2"}, {328, 444, "0.8"}}, Case{2000, {87, 444, "0.4"}, {330, 444, "1.6"}},
                        Case{5000, {95, 444, "1"}, {333, 444, "4"}}, Case{10000, {93, 444, "2"}, {333, 444, "8"}}}) {
    ProgramRun r;
    run_drawing(r, [&](Program& program) { draw_frequency_labels(program, c.range, 444); });
    expect_texts(r, {c.first, c.last});
  }
}

}  // namespace
}  // namespace volt
