// The amplitude, frequency, period and phase page and its F10 dialog, driven through the headless host.

#include "topics/quantities/amplitude_page.h"
#include "topics/quantities/quantities_choice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.h"
#include "shell/sine_graph.h"
#include "topics/reactance/rlc_page.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::TraceRecord;

constexpr int blue = 1;   // blue_colour of the full-colour scheme
constexpr int red = 4;    // red_colour
constexpr int brown = 6;  // brown_colour
constexpr int highlight = 14;  // highlight_colour

struct AmplitudePageRun {
  ProgramRun run{MenuTable{{"3", choose_quantities_page}}};

  // Opens the page from the menu, then plays the keys.
  explicit AmplitudePageRun(std::string_view keys) { run.run("3 a " + std::string(keys), 2); }

  // The last text drawn that begins with the prefix; its op is empty when there was none.
  TraceRecord last_text(std::string_view prefix) const {
    TraceRecord found;
    for (const TraceRecord& r : run.trace.records)
      if (r.op == "text" && r.text.starts_with(prefix)) found = r;
    return found;
  }
  // The texts of the last pass: those after the previous pass's last value text.
  std::vector<TraceRecord> last_pass_texts() const {
    const auto& records = run.trace.records;
    std::size_t start = 0, ends_seen = 0;
    for (std::size_t i = records.size(); i-- > 0;)
      if (records[i].text.starts_with("phi(I1)=") && ++ends_seen == 2) {
        start = i + 1;
        break;
      }
    std::vector<TraceRecord> texts;
    for (std::size_t i = start; i < records.size(); ++i)
      if (records[i].op == "text") texts.push_back(records[i]);
    return texts;
  }
  std::size_t count(std::string_view text) const { return run.trace.with_text(text).size(); }
  int pixel(int x, int y) const { return run.pixel(x, y); }
};

TEST(AmplitudePage, OpensWithItsStartValuesPointersAndLegend) {
  AmplitudePageRun page("");
  struct Expected {
    std::string_view text;
    int x, y, colour;
  };
  for (const Expected& e : {Expected{"U1=100V", 30, 210, blue}, Expected{"phi(U1)= 90°", 10, 222, blue},
                            Expected{"I1= 80mA", 125, 210, red}, Expected{"phi(I1)= 0°", 105, 222, red},
                            Expected{"Eingabe= F10", 395, 466, 14}}) {
    const TraceRecord r = page.last_text(e.text);
    EXPECT_EQ(r.text, e.text);
    EXPECT_EQ(r.x, e.x) << e.text;
    EXPECT_EQ(r.y, e.y) << e.text;
    EXPECT_EQ(r.colour, e.colour) << e.text;
  }
  EXPECT_EQ(page.last_text(">>>>  Wechselstromkenngrößen").x, 40);
  EXPECT_EQ(page.count("360"), 1u) << "the degree labels at f = 1";
  // U1 points straight up, 80 pixels; I1 to the right, 64 pixels; the voltage curve starts at its peak.
  EXPECT_EQ(page.pixel(90, 41), blue);
  EXPECT_EQ(page.pixel(153, 120), red);
  EXPECT_EQ(page.pixel(190, 40), blue);
}

struct KeyCase {
  std::string_view keys;
  std::string_view voltage;
  std::string_view voltage_phase;
  std::string_view current;
  std::string_view current_phase;
};

class AmplitudePageKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AmplitudePageKeys, ClampOrWrapTheSelectedSignal) {
  const KeyCase& k = GetParam();
  AmplitudePageRun page(k.keys);
  EXPECT_EQ(page.last_text("U1=").text, k.voltage);
  EXPECT_EQ(page.last_text("phi(U1)=").text, k.voltage_phase);
  EXPECT_EQ(page.last_text("I1=").text, k.current);
  EXPECT_EQ(page.last_text("phi(I1)=").text, k.current_phase);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AmplitudePageKeys,
    ::testing::Values(KeyCase{"Up", "U1=100V", "phi(U1)= 90°", "I1= 80mA", "phi(I1)= 0°"},
                      KeyCase{"Down", "U1= 99V", "phi(U1)= 90°", "I1= 80mA", "phi(I1)= 0°"},
                      KeyCase{"Down*81", "U1=  0V", "phi(U1)= 90°", "I1= 80mA", "phi(I1)= 0°"},
                      KeyCase{"Left*269", "U1=100V", "phi(U1)= 359°", "I1= 80mA", "phi(I1)= 0°"},
                      KeyCase{"Left*270", "U1=100V", "phi(U1)= 0°", "I1= 80mA", "phi(I1)= 0°"},
                      KeyCase{"Right*180", "U1=100V", "phi(U1)=-90°", "I1= 80mA", "phi(I1)= 0°"},
                      KeyCase{"Right*181", "U1=100V", "phi(U1)= 269°", "I1= 80mA", "phi(I1)= 0°"},
                      // "i" hands the arrows to the current; 65 pixels show as 81.25 mA, 63 as 78.75 mA.
                      KeyCase{"i Up Right", "U1=100V", "phi(U1)= 90°", "I1= 81mA", "phi(I1)=-1°"},
                      KeyCase{"i Down u Down", "U1= 99V", "phi(U1)= 90°", "I1= 79mA", "phi(I1)= 0°"},
                      KeyCase{"i Up*17", "U1=100V", "phi(U1)= 90°", "I1=100mA", "phi(I1)= 0°"}));

// Enter leaves the page straight for the main menu, which takes the very next key: after F12 and its key, and
// after a finished F10 dialog, too. The "4" opens page 4.
TEST(AmplitudePage, EnterGoesStraightToTheMenuWhichTakesTheNextKey) {
  for (const std::string_view keys :
       {"Enter 4", "F12 x Enter 4", "F10 text:50 Enter text:45 Enter text:40 Enter text:0 Enter Enter 4"}) {
    ProgramRun run{MenuTable{{"3", choose_quantities_page}, {"4", run_rlc_page}}};
    run.run("3 a " + std::string(keys), 2);
    EXPECT_EQ(run.trace.with_text("Auswahl").size(), 2u) << keys << ": the menu is drawn again at once";
    const std::string_view page_4_title =
        ">>>>   Strom und Spannung bei Widerstand - Spule - Kondensator im Wechselstromkreis   <<<<";
    EXPECT_EQ(run.trace.with_text(page_4_title).size(), 1u) << keys << ": page 4 is open";
  }
}

TEST(QuantitiesKeyLegend, OffersF10OnlyWhereThePageAsksForIt) {
  // Another page lends the legend and the phasor panel, with its own values.
  ProgramRun run{MenuTable{{"4", [](Program& program) {
    draw_quantities_key_legend(program);
    program.signals.voltage_amplitude = 30;
    program.signals.voltage_phase = 180;
    draw_upper_phasors(program);
    program.platform.wait_for_key();
  }}}};
  run.run("4", 1);
  EXPECT_TRUE(run.trace.with_text("Eingabe= F10").empty());
  EXPECT_EQ(run.trace.with_text("<┘=Menü").size(), 1u);
  EXPECT_EQ(run.pixel(61, 120), blue);
  EXPECT_NE(run.pixel(59, 120), blue) << "30 pixels to the left";
}

TEST(AmplitudePage, DegreeLabelsOnlyWhileTheFrequencyRoundsToOne) {
  // Passes at f = 1, 1.1, 1.0 (in single precision a little above 1) and 0.9.
  AmplitudePageRun page("F6 F5 F5");
  EXPECT_EQ(page.count("U1=100V"), 4u);
  EXPECT_EQ(page.count("360"), 2u);
}

struct PeriodCase {
  std::string_view keys;
  int text_x, text_y;
  int line_x, line_y;
};

class AmplitudePagePeriod : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(AmplitudePagePeriod, MarksOnePeriodOnTheSideOfItsPeak) {
  const PeriodCase& c = GetParam();
  AmplitudePageRun page(c.keys);
  std::vector<TraceRecord> marks;
  for (const TraceRecord& r : page.last_pass_texts())
    if (r.text == "T") marks.push_back(r);
  if (c.text_x == 0) {
    EXPECT_TRUE(marks.empty()) << "no T beyond the graph";
  } else {
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].x, c.text_x);
    EXPECT_EQ(marks[0].y, c.text_y);
    EXPECT_EQ(marks[0].colour, brown);
  }
  EXPECT_EQ(page.pixel(c.line_x, c.line_y), brown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AmplitudePagePeriod,
    ::testing::Values(PeriodCase{"", 430, 205, 310, 210},          // 90°: the negative peak at b = 180
                      PeriodCase{"Left*180", 310, 205, 190, 218},  // 270°: still below
                      PeriodCase{"Left*181", 429, 27, 309, 23},    // 271°: the next positive peak, above
                      PeriodCase{"Right*180", 430, 27, 550, 38},   // -90°: the positive peak at b = 180
                      PeriodCase{"F6*60", 230, 205, 250, 210},     // f stops at 6: a period of 40 pixels
                      PeriodCase{"F5*20", 0, 0, 590, 210}));       // f stops at 0.3: the second line and T lie beyond

TEST(AmplitudePage, PeriodMarksLeaveNothingBesideTheGraph) {
  // At f = 0.9 the second line sweeps from x = 590 past the frame while the phase goes from 90 down to 20.
  AmplitudePageRun page("F5 Right*70 Left*30");
  for (int y = 17; y <= 228; ++y)
    for (int x = 631; x <= 639; ++x) ASSERT_NE(page.pixel(x, y), brown) << x << "," << y;
  EXPECT_EQ(page.pixel(639, 210), 15) << "the frame in text_colour";
}

TEST(SecondSignalDialog, TakesAtMostOneHundredAndDrawsBelow) {
  AmplitudePageRun page("F10 text:150 Enter text:90 Enter text:50 Enter text:0 Enter Left");
  EXPECT_EQ(page.last_text("U2=").text, "U2=100V");
  EXPECT_EQ(page.last_text("U2=").colour, blue);
  EXPECT_EQ(page.last_text("phi(U2)=").text, "phi(U2)= 90°");
  EXPECT_EQ(page.last_text("I2=").text, "I2= 50mA");
  EXPECT_EQ(page.last_text("phi(i2)=").text, "phi(i2)=  0°");
  // The answers are typed into text cells of row 28 after a "?": amplitudes from column 43, phases from 46.
  std::vector<int> prompt_columns;
  for (const TraceRecord& r : page.run.trace.with_text("?"))
    if (r.op == "cell" && r.row == 28) prompt_columns.push_back(r.column);
  EXPECT_EQ(prompt_columns, (std::vector<int>{43, 46, 43, 46}));
  // U2 points straight up 80 pixels and its curve starts at the positive peak; I2 lies to the right, 40 pixels.
  EXPECT_EQ(page.pixel(90, 261), blue);
  EXPECT_EQ(page.pixel(190, 260), blue);
  EXPECT_EQ(page.pixel(129, 340), red);
  EXPECT_NE(page.pixel(131, 340), red) << "the pointer ends at 40 pixels";
  EXPECT_EQ(page.last_text("phi(U1)=").text, "phi(U1)= 91°") << "the page goes on after the dialog";
}

TEST(SecondSignalDialog, EmptyVoltageLeavesForTheMenuAtOnce) {
  AmplitudePageRun page("F10 Enter");
  // The menu is back without the key the sub-menu waits for after a page's own Enter.
  EXPECT_EQ(page.count("Auswahl"), 2u);
  EXPECT_EQ(page.count("U1=100V"), 1u);
}

TEST(SecondSignalDialog, F10PressedDuringTheDialogDoesNotReopenItOnTheWayToTheMenu) {
  AmplitudePageRun page("F10 F10 Enter");
  EXPECT_EQ(page.count("Geben Sie ein:"), 1u);
  EXPECT_EQ(page.count("Auswahl"), 2u);
}

TEST(SecondSignalDialog, ZeroCurrentAsksAgainAndKeepsTheVoltageDrawing) {
  AmplitudePageRun page("F10 text:100 Enter text:90 Enter text:0 Enter");
  EXPECT_EQ(page.count("U2 =         V  (1 ...... 100)"), 2u);
  EXPECT_EQ(page.last_text("U2=").text, "U2=  0V");
  EXPECT_EQ(page.last_text("phi(U2)=").text, "phi(U2)= 0°");
  EXPECT_EQ(page.pixel(90, 261), blue);
  // The prompt line reads as at the first question: the I2 prompt and the typed 0 are gone.
  AmplitudePageRun first("F10");
  for (int y = 425; y <= 450; ++y)
    for (int x = 200; x <= 500; ++x)
      ASSERT_EQ(page.pixel(x, y) == highlight, first.pixel(x, y) == highlight) << x << "," << y;
}

struct Pixel {
  int x, y, colour;
};

struct AnswerCase {
  std::string_view keys;
  std::string_view shown;  // the last value text of the lower pair that begins like it
  std::vector<Pixel> coloured;
  std::vector<Pixel> not_coloured;
  friend void PrintTo(const AnswerCase& a, std::ostream* os) { *os << a.keys; }
};

class SecondSignalAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(SecondSignalAnswers, StayWithinTheLowerGraph) {
  const AnswerCase& a = GetParam();
  AmplitudePageRun page(a.keys);
  const std::string_view name = a.shown.substr(0, a.shown.find('=') + 1);
  EXPECT_EQ(page.last_text(name).text, a.shown);
  for (const Pixel& p : a.coloured) EXPECT_EQ(page.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
  for (const Pixel& p : a.not_coloured) EXPECT_NE(page.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SecondSignalAnswers,
    ::testing::Values(
        // A huge negative U2 is taken as -100 V: the reversed pointer ends on the circle, the curve's trough at
        // b = 90 lies on the graph's bottom line.
        AnswerCase{"F10 text:-1e39 Enter text:0 Enter text:10 Enter text:0 Enter",
                   "U2=%-100V",
                   {{11, 340, blue}, {250, 420, blue}},
                   {{5, 340, blue}}},
        // 1e10 degrees are 280 degrees past whole turns: pointer and curve both show them. The value stops
        // before phi(I2) begins.
        AnswerCase{"F10 text:100 Enter text:1e10 Enter text:10 Enter text:0 Enter",
                   "phi(U2)=%100000",
                   {{104, 419, blue}, {97, 379, blue}, {190, 419, blue}},
                   {}},
        // F6 typed while I2 is asked for: the current's curve has the new frequency 2, its peak at b = 45.
        AnswerCase{"F10 text:100 Enter text:90 Enter F6*10 text:50 Enter text:0 Enter",
                   "I2= 50mA",
                   {{220, 300, red}},
                   {}}));

TEST(SecondSignalDialog, PhaseBeyondOneTurnIsReducedAndEntriesAddUp) {
  AmplitudePageRun page(
      "F10 text:100 Enter text:90 Enter text:40 Enter text:0 Enter "
      "F10 text:50 Enter text:720 Enter text:40 Enter text:-720 Enter Left");
  EXPECT_EQ(page.last_text("phi(U2)=").text, "phi(U2)=720°");
  EXPECT_EQ(page.last_text("phi(U1)=").text, "phi(U1)= 91°") << "the page goes on";
  // 720° points to the right like 0°, and the curve of the first entry is still there.
  EXPECT_EQ(page.pixel(129, 340), blue) << "U2 of 50 V, 40 pixels, drawn over I2";
  EXPECT_EQ(page.pixel(90, 261), blue) << "the first U2";
}

}  // namespace
}  // namespace volt
