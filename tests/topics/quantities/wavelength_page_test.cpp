// The wavelength page, driven through the headless host.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "topics/quantities/quantities_choice.h"
#include "topics/quantities/wavelength_page.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::TraceRecord;

// Menu "3", then "c"; the waits let each key reach the menu that reads it.
constexpr std::string_view open_page = "3 c ";
constexpr std::string_view menu_title = " >>>>>                 Voltarikum                 <<<<< ";

// A run of the page that keeps its values for the test to read.
struct WavelengthRun {
  WavelengthValues values;
  ProgramRun run{MenuTable{{"3", [this](Program& p) {
    choose_among_quantities_pages(p, {{"c", [this](Program& q) { run_wavelength_page_with_values(q, values); }}});
  }}}};
};

// The x of the "U" label as last drawn in the voltage's colour (blue, 1).
int last_voltage_label_x(const ProgramRun& r) {
  int x = -1;
  for (const TraceRecord& rec : r.trace.records)
    if (rec.op == "text" && rec.text == "U" && rec.y == 62 && rec.colour == 1) x = rec.x;
  return x;
}

TEST(WavelengthPage, EntryDrawsTheSceneTextsAndLabels) {
  WavelengthRun w;
  w.run.run(std::string(open_page));
  struct Expected {
    int x, y, colour;
    std::string text;
  };
  const std::vector<Expected> expected = {
      {10, 2, 15, " >>>>> Die Wellenlänge von HF-Wellen in Leitungen und im elektromagnetischen HF-Feld <<<<<"},
      {21, 145, 8, "↑ Leitungsanfang"},  // code 24, font 31's left arrow head
      {520, 145, 8, "Leitungsende ↨"},   // code 23, its right arrow head
      {5, 466, 14, "Wellen laufen lassen: -> um je 15° weiter mit"},
      {430, 466, 14, "<┘ = Fertigstellen"},
      {95, 435, 1, "Wellenlänge     ="},
      {420, 420, 15, "im Funkfeld gilt:"},
      {63, 62, 1, "U"},
      {52, 72, 4, "I"},
  };
  for (const Expected& e : expected) {
    const auto found = w.run.trace.with_text(e.text);
    ASSERT_EQ(found.size(), 1u) << e.text;
    EXPECT_EQ(found[0].x, e.x) << e.text;
    EXPECT_EQ(found[0].y, e.y) << e.text;
    EXPECT_EQ(found[0].colour, e.colour) << e.text;
  }
  EXPECT_EQ(w.values.field_trigger, 0);
  EXPECT_EQ(w.values.lambda_mark_x, 221) << "no field update before the first Right";
  EXPECT_FALSE(w.values.previous_label_x);
  EXPECT_EQ(w.run.pixel(221 - 5, 51), 8) << "the upper λ dimension starts 5 left of the mark";
  EXPECT_EQ(w.run.pixel(221 + 2, 260), 8) << "the field's starts 2 right of it";
}

TEST(WavelengthPage, RightMovesTheCountersOnAndWrapsEach) {
  struct Case {
    std::string keys;
    float wave_phase, field_trigger, label_x, lambda_mark_x;
  };
  const std::vector<Case> cases = {
      {"Right", 15, 15, 78, 236},
      // Any other key redraws with the waves where they are, and the λ marks stay with them.
      {"Right x*4", 15, 15, 78, 236},
      // 24 × 15 = 360: the wave phase is back at 0; the λ mark passed 431 and restarted at 86.
      {"Right*24", 0, 360, 423, 221},
      // The trigger ran up to 585 and then on to 600 - 540; the label passed 528 and restarted at 185.
      {"Right*40", 240, 60, 305, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    WavelengthRun w;
    w.run.run(std::string(open_page) + c.keys);
    EXPECT_EQ(w.values.wave_phase, c.wave_phase);
    EXPECT_EQ(w.values.field_trigger, c.field_trigger);
    EXPECT_EQ(w.values.label_x, c.label_x);
    EXPECT_EQ(w.values.lambda_mark_x, c.lambda_mark_x);
    EXPECT_EQ(last_voltage_label_x(w.run), c.label_x) << "the label is drawn where the counter says";
  }
}

TEST(WavelengthPage, EnterBeforeAnyRightMarksTheLineFromTheFirstMarkAndHandsBack) {
  WavelengthRun w;
  w.run.run(std::string(open_page) + "x Enter");
  // x1 = 221 + 82, drawn 5 to the left: from 298 to 478 on y = 130.
  for (const int x : {298, 388, 478}) EXPECT_EQ(w.run.pixel(x, 130), 8) << x;
  for (const int x : {297, 479}) EXPECT_EQ(w.run.pixel(x, 130), 0) << x;
  EXPECT_EQ(w.run.pixel(304, 128), 8) << "the left arrowhead";
  EXPECT_EQ(w.run.pixel(20, 470), 7) << "the footer legend is cleared";
  int beeps = 0;
  for (const TraceRecord& rec : w.run.trace.records) beeps += rec.op == "beep";
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(w.run.trace.with_text("ein »Ferrantix♪« -Programm").empty());
  // The sub-menu holds the page until one more key.
  EXPECT_EQ(w.run.trace.with_text(menu_title).size(), 1u);
}

TEST(WavelengthPage, AfterAFieldUpdateTheLineMarkTakesTheFieldsOffset) {
  WavelengthRun w;
  w.run.run(std::string(open_page) + "Right*40 Enter");
  // λ mark 101: x1 = 183, drawn 2 to the right: from 185 to 365.
  for (const int x : {185, 365}) EXPECT_EQ(w.run.pixel(x, 130), 8) << x;
  for (const int x : {184, 366}) EXPECT_EQ(w.run.pixel(x, 130), 0) << x;
}

TEST(WavelengthPage, TheKeyAfterTheBannerLeadsBackToTheMenu) {
  WavelengthRun w;
  w.run.run(std::string(open_page) + "Enter x");
  EXPECT_EQ(w.run.trace.with_text(menu_title).size(), 2u);
  EXPECT_EQ(w.run.trace.with_text("Auswahl").size(), 2u) << "the key is discarded, not read as a menu choice";
}

}  // namespace
}  // namespace volt
