// The XL page through the whole program: values, ranges, pictures and keys.

#include <gtest/gtest.h>

#include "topics/reactance/reactance_page_run.h"
#include "topics/reactance/xl_page.h"

namespace volt {
namespace {

using testing::expect_pixels;
using testing::expect_texts;
using testing::ExpectedText;
using testing::last_text_at;
using testing::on_xl_page;
using testing::ProgramRun;
using testing::reactance_pages;

constexpr auto light_green = &ColourRoles::light_green_colour;
constexpr auto drawing = &ColourRoles::drawing_colour;

TEST(XlPage, EntryShowsTheValuesOfOneKiloohm) {
  ProgramRun r(reactance_pages());
  r.run(on_xl_page(""));
  expect_texts(r, {{10, 146, "UL=100.0V"},
                   {10, 158, "phi(UL)= 90°"},
                   {10, 175, "IL=100.0mA"},
                   {10, 187, "phi(IL)= 0°"},
                   {428, 77, "= 1.00kHz"},
                   {580, 77, "= 159.2mH"},
                   {523, 211, "100.0V"},
                   {505, 218, "=            =  1.00kΩ"},
                   {519, 226, "100.0mA"},
                   {433, 363, "= 2∙π∙1.00kHz∙ 159.2mH = 1.00kΩ"},
                   {409, 444, " 1"},
                   {88, 444, "0.2"},
                   {328, 444, "0.8"},
                   {33, 102, "+90°"},
                   {82, 122, "IL"},
                   {18, 50, "UL"},
                   {3, 50, "XL"}});
}

// XL at the axis end is exactly 1000 Ω at entry: the lower bound of the 2 kΩ range, so the line ends half way up.
TEST(XlPage, EntryLineEndsHalfWayUpTheTwoKiloohmRange) {
  ProgramRun r(reactance_pages());
  r.run(on_xl_page(""));
  EXPECT_EQ(last_text_at(r.trace, 2, 237), " 2");
  EXPECT_EQ(last_text_at(r.trace, 4, 417), ".2");
  EXPECT_EQ(last_text_at(r.trace, 1, 277), "1.6");
  expect_pixels(r, {{15, 440, light_green}, {215, 390, light_green}, {415, 340, light_green}, {413, 339}});
}

TEST(XlPage, KeysChangeTheValuesAndKeepTheirLimits) {
  struct Case {
    std::string keys;
    std::vector<ExpectedText> shown;
  };
  const std::vector<Case> cases = {
      {"i Down*90",
       {{10, 175, "IL= 55.0mA"}, {505, 218, "=            =  1.82kΩ"}, {580, 77, "= 289.4mH"}}},
      {"Down*200", {{10, 146, "UL= 10.0V"}, {505, 218, "=            =  0.10kΩ"}}},
      {"i Down Up*3", {{10, 175, "IL=100.0mA"}}},
      {"Right", {{428, 77, "= 1.01kHz"}, {87, 444, "0.4"}, {330, 444, "1.6"}, {409, 444, " 2"}}},
      {"Right*600", {{428, 77, "= 6.00kHz"}, {409, 444, "10"}}},
      {"Left*80", {{428, 77, "= 0.30kHz"}, {580, 77, "= 530.5mH"}}},
      // F6 moves f below the Left limit; f keeps XL = 1 kΩ.
      {"F6*70", {{580, 77, "= 800.0mH"}, {428, 77, "= 0.20kHz"}, {409, 444, " 1"},
                 {505, 218, "=            =  1.00kΩ"}}},
      {"F6*70 Left", {{428, 77, "= 0.30kHz"}}},
      {"F6*70 Right", {{428, 77, "= 0.21kHz"}}},
      {"F5*20", {{580, 77, "=  30.0mH"}, {428, 77, "= 5.31kHz"}, {409, 444, "10"}}},
      // 10 kΩ with L near 150 mH puts f above 9995 Hz, which the "#.##" format cannot show; the glyphs that
      // would run into the circuit's frame are left out.
      {"i Down*180 F5*144", {{505, 218, "=            = 10.00kΩ"}, {428, 77, "= %10.50k"}}},
  };
  for (const Case& c : cases) {
    ProgramRun r(reactance_pages());
    r.run(on_xl_page(c.keys));
    for (const ExpectedText& t : c.shown)
      EXPECT_EQ(last_text_at(r.trace, t.x, t.y), t.text) << c.keys << " at (" << t.x << "," << t.y << ")";
  }
}

// 10 kΩ at 198.9 Hz is 8 H, and XL at the axis end is above 50 kΩ: the line stops at the diagram's top edge.
TEST(XlPage, LineAboveTheLargestRangeStopsAtTheTopEdge) {
  ProgramRun r(reactance_pages());
  r.run(on_xl_page("F6*70 i Down*180"));
  EXPECT_EQ(last_text_at(r.trace, 2, 237), "50");
  EXPECT_EQ(last_text_at(r.trace, 580, 77), "=8000.0mH");
  expect_pixels(r, {{413, 240, light_green}, {415, 240, drawing}});
  // Left of x = 97 lies the phasor picture with its own light green pointer.
  for (int y = 17; y < 240; ++y)
    for (int x = 97; x <= 422; ++x) ASSERT_NE(r.pixel(x, y), r.program.colours.light_green_colour) << x << "," << y;
}

TEST(XlPage, ReactanceRangeLowerBoundsBelongToTheNextRangeUp) {
  const std::pair<float, int> cases[] = {{0, 1000},     {999, 1000},    {1000, 2000},  {1999, 2000},
                                          {2000, 5000},  {4999, 5000},   {5000, 10000}, {9999, 10000},
                                          {10000, 50000}, {49999, 50000}, {60000, 50000}};
  for (const auto& [xl, range] : cases) EXPECT_EQ(xl_reactance_range(xl), range) << xl;
}

TEST(XlPage, EnterLeavesForTheMenuAndTheArrowsAreDisarmedThere) {
  ProgramRun r(reactance_pages());
  r.run(on_xl_page("Enter Right"));
  EXPECT_EQ(r.trace.with_text(" >>>>>                 Voltarikum                 <<<<< ").size(), 2u);
  EXPECT_EQ(r.trace.with_text("Auswahl").size(), 3u) << "the Right falls into the menu's unknown-key question";
}

}  // namespace
}  // namespace volt
