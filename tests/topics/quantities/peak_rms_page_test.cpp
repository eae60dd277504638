// The page of peak, peak-to-peak, instantaneous and rms values, driven through the headless host.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "topics/quantities/quantities_choice.h"
#include "topics/quantities/peak_rms_page.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::TraceRecord;

// Menu "3", then "b"; the waits let each key reach the menu that reads it.
constexpr std::string_view open_page = "3 b ";

MenuTable peak_rms_pages() { return MenuTable{{"3", choose_quantities_page}}; }

struct PlacedValue {
  int x;
  int y;
  int colour;
  std::string text;
};

// The last text drawn at (x, y): what the place shows at the end of the run.
std::optional<TraceRecord> last_text_at(const ProgramRun& r, int x, int y) {
  for (auto it = r.trace.records.rbegin(); it != r.trace.records.rend(); ++it)
    if (it->op == "text" && it->x == x && it->y == y) return *it;
  return std::nullopt;
}

// The last text beginning with prefix, wherever it was drawn (the time-marker labels move).
std::optional<TraceRecord> last_text_starting(const ProgramRun& r, std::string_view prefix) {
  for (auto it = r.trace.records.rbegin(); it != r.trace.records.rend(); ++it)
    if (it->op == "text" && it->text.starts_with(prefix)) return *it;
  return std::nullopt;
}

void expect_shown(const ProgramRun& r, const PlacedValue& v) {
  const auto found = last_text_at(r, v.x, v.y);
  ASSERT_TRUE(found) << "nothing at (" << v.x << "," << v.y << "), expected " << v.text;
  EXPECT_EQ(found->text, v.text) << "at (" << v.x << "," << v.y << ")";
  EXPECT_EQ(found->colour, v.colour) << v.text;
}

TEST(PeakRmsPage, EntryShowsBothSectionsWithTheirStartValues) {
  ProgramRun r(peak_rms_pages());
  r.run(std::string(open_page));
  // Full colour: blue 1, green 2, brown 6, yellow highlight 14, legend 14, text 15.
  const std::vector<PlacedValue> expected = {
      {40, 2, 1, "   >>>>  Scheitelwert - Spitze-Spitze-Wert - Momentanwert - Effektivwert  <<<<   "},
      {60, 25, 1, "+û = 100V"},
      {290, 25, 1, "Uss = 200V"},
      {180, 205, 1, "-û = 100V"},
      // τ = 45: the marker at x = 50, its label 25 to the left.
      {25, 223, 1, "u(t) =  70.7V"},
      {100, 225, 14, " bei 0.13ms  Ñ 45°"},
      {464, 212, 14, "= 100V∙sin(2∙π∙0.13ms/1ms) ="},
      {464, 226, 14, "=  70.7V"},
      {270, 212, 8, "u(t) = û∙sin(wt)= û∙sin(2∙π∙t/T)"},
      {60, 245, 1, "+û = 1.00V"},
      {165, 245, 2, "Pmax = 1.00W"},
      {320, 245, 6, "Peff = Pmittel =0.50W"},
      // The rms line lies at 340 - 70.71/1.25 = 283.4, its label 6 higher.
      {477, 277, 14, "Ueff = 0.707V"},
      {5, 466, 14, "Ändern:"},
      {60, 466, 1, "1= "},
      {96, 466, 6, "2="},
      {230, 466, 14, "phi für u(t) <>="},
      {490, 466, 14, "<┘=Menü"},
      {555, 466, 15, "♫Kelb 10/00"},
  };
  for (const PlacedValue& v : expected) expect_shown(r, v);
  EXPECT_EQ(r.pixel(21, 283), 14) << "the rms line";
  EXPECT_EQ(r.pixel(21, 300), 6) << "the mean-power line, 40 pixels above zero";
  EXPECT_EQ(r.pixel(80, 41), 1) << "the arrow to the positive peak, 80 pixels up from (80,120)";
  EXPECT_EQ(r.pixel(50, 100), 14) << "the dotted time marker at x = 50";
}

// Each key sequence after entry, and what the page shows at its end.
TEST(PeakRmsPage, KeysClampTheAmplitudesWrapTheTimeAndActOnTheChosenSection) {
  struct Case {
    std::string keys;
    std::vector<PlacedValue> shown;
    // The instantaneous-value label and its x, which follow the marker.
    std::string instant;
    int instant_x;
  };
  const std::vector<Case> cases = {
      {"Right", {{101, 225, 14, " bei 0.13ms  Ñ 46°"}}, "u(t) =  71.9V", 26},
      {"Left*45", {{77, 225, 14, " bei 0.00ms  Ñ 0°"}}, "u(t) =   0.0V", 2},  // the label held at x = 2
      {"Left*46", {{314, 225, 14, " bei 1.02ms  Ñ 366°"}}, "u(t) =  10.5V", 239},
      {"Right*322", {{77, 225, 14, " bei 0.00ms  Ñ 0°"}}, "u(t) =   0.0V", 2},
      {"Up", {{60, 25, 1, "+û = 100V"}, {290, 25, 1, "Uss = 200V"}}, "u(t) =  70.7V", 25},
      {"Down*101", {{60, 25, 1, "+û =   0V"}, {290, 25, 1, "Uss =   0V"}, {180, 205, 1, "-û =   0V"}},
       "u(t) =   0.0V", 25},
      {"e Down*100",
       {{60, 245, 1, "+û = 0.00V"}, {165, 245, 2, "Pmax = 0.00W"}, {320, 245, 6, "Peff = Pmittel =0.00W"},
        {477, 334, 14, "Ueff = 0.000V"}, {60, 25, 1, "+û = 100V"}},
       "u(t) =  70.7V", 25},
      {"e Up", {{60, 245, 1, "+û = 1.00V"}}, "u(t) =  70.7V", 25},
      // Each section keeps its own amplitude; "u" picks up the voltage's where it was left.
      {"e Down*10 u Down", {{60, 25, 1, "+û =  99V"}, {60, 245, 1, "+û = 0.90V"}}, "u(t) =  70.0V", 25},
      // The time moves in section 2 as well but shows only after "u".
      {"e Right", {{100, 225, 14, " bei 0.13ms  Ñ 45°"}}, "u(t) =  70.7V", 25},
      {"e Right u", {{101, 225, 14, " bei 0.13ms  Ñ 46°"}}, "u(t) =  71.9V", 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramRun r(peak_rms_pages());
    r.run(std::string(open_page) + c.keys);
    for (const PlacedValue& v : c.shown) expect_shown(r, v);
    const auto instant = last_text_starting(r, "u(t) =");
    ASSERT_TRUE(instant);
    EXPECT_EQ(instant->text, c.instant);
    EXPECT_EQ(instant->x, c.instant_x);
  }
}

TEST(PeakRmsPage, EnterGoesStraightToTheMainMenu) {
  ProgramRun r(peak_rms_pages());
  r.run(std::string(open_page) + "F12 x Enter");
  EXPECT_EQ(r.trace.tones_hz(), (std::vector<int>{523, 784, 523, 659})) << "F12 freezes the page";
  // No closing banner and no key wait in between: the menu is drawn again at once.
  EXPECT_EQ(r.trace.with_text(" >>>>>                 Voltarikum                 <<<<< ").size(), 2u);
}

}  // namespace
}  // namespace volt
