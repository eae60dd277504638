// The Xc page through the whole program: values, ranges, the hyperbola and keys.

#include <gtest/gtest.h>

#include "topics/reactance/reactance_page_run.h"
#include "topics/reactance/xc_page.h"

namespace volt {
namespace {

using testing::expect_pixels;
using testing::expect_texts;
using testing::ExpectedText;
using testing::last_text_at;
using testing::on_xc_page;
using testing::ProgramRun;
using testing::reactance_pages;

constexpr auto magenta = &ColourRoles::magenta_colour;
constexpr auto drawing = &ColourRoles::drawing_colour;

TEST(XcPage, EntryShowsTheValuesOfOneKiloohmAboveTheCentreLine) {
  ProgramRun r(reactance_pages());
  r.run(on_xc_page(""));
  expect_texts(r, {{10, 46, "Uc=100.0V"},
                   {10, 58, "phi(Uc)=-90°"},
                   {10, 75, "Ic=100.0mA"},
                   {10, 87, "phi(Ic)= 0°"},
                   {428, 77, "= 1.00kHz"},
                   {580, 77, "= 159.2nF"},
                   {505, 218, "=            =  1.00kΩ"},
                   {500, 373, "1"},
                   {433, 380, "=                             = 1.00kΩ"},
                   {433, 386, "   2∙π∙1.00kHz∙ 159.2nF"},
                   {409, 229, " 1"},
                   {88, 229, "0.2"},
                   {33, 132, "-90°"},
                   {80, 110, "Ic"},
                   {18, 183, "Uc"},
                   {3, 183, "Xc"}});
}

// Xc at a tenth of the frequency range is 10 kΩ, the upper bound of the 10 kΩ range; the curve starts at
// 100 Hz on the bottom edge.
TEST(XcPage, EntryCurveStartsAtTheBottomOfTheTenKiloohmRange) {
  ProgramRun r(reactance_pages());
  r.run(on_xc_page(""));
  expect_texts(r, {{2, 437, "10"}, {6, 277, "2"}, {6, 317, "4"}, {6, 357, "6"}, {6, 397, "8"}});
  // Xc is 1 kΩ at 1000 Hz: a tenth of the full scale below the frequency axis.
  expect_pixels(r, {{55, 440, magenta}, {415, 260, magenta}, {56, 441}});
  for (int x = 16; x < 55; ++x) ASSERT_NE(r.pixel(x, 439), r.program.colours.magenta_colour) << x;
}

// The curve's frequency and Xc are single-precision values: where a point falls on an exact half pixel, that
// decides on which side it lands.
TEST(XcPage, CurvePointsOnExactHalvesLandWhereTheStoredValuesPutThem) {
  struct Case {
    std::string keys;
    std::vector<testing::PixelCheck> pixels;
  };
  for (const Case& c : {Case{"Down*180 Left", {{73, 378, magenta}}}, Case{"Left*70", {{92, 303}}}}) {
    ProgramRun r(reactance_pages());
    r.run(on_xc_page(c.keys));
    SCOPED_TRACE(c.keys);
    expect_pixels(r, c.pixels);
  }
}

TEST(XcPage, KeysChangeTheValuesAndKeepTheirLimits) {
  struct Case {
    std::string keys;
    std::vector<ExpectedText> shown;
  };
  const std::vector<Case> cases = {
      // 100 Ω at 990 Hz: Xc at a tenth of the range is 990 Ω, in the 1 kΩ range.
      {"Down*180 Left",
       {{10, 46, "Uc= 10.0V"}, {505, 218, "=            =  0.10kΩ"}, {2, 437, " 1"}, {4, 257, ".1"},
        {4, 397, ".8"}}},
      {"F7*13", {{580, 77, "=  30.0nF"}, {428, 77, "= 5.31kHz"}, {505, 218, "=            =  1.00kΩ"}}},
      {"F8*70", {{580, 77, "= 800.0nF"}, {428, 77, "= 0.20kHz"}}},
      {"F8*70 Right", {{428, 77, "= 0.21kHz"}}},
      {"i Down*90", {{10, 75, "Ic= 55.0mA"}, {505, 218, "=            =  1.82kΩ"}, {580, 77, "=  87.5nF"}}},
      {"Right", {{428, 77, "= 1.01kHz"}, {87, 229, "0.4"}, {409, 229, " 2"}}},
  };
  for (const Case& c : cases) {
    ProgramRun r(reactance_pages());
    r.run(on_xc_page(c.keys));
    for (const ExpectedText& t : c.shown)
      EXPECT_EQ(last_text_at(r.trace, t.x, t.y), t.text) << c.keys << " at (" << t.x << "," << t.y << ")";
  }
}

TEST(XcPage, ReactanceRangeUpperBoundsBelongToTheirRange) {
  const std::pair<float, int> cases[] = {{0, 1000},     {1000, 1000},   {1001, 2000},  {2000, 2000},
                                          {2001, 5000},  {5000, 5000},   {5001, 10000}, {10000, 10000},
                                          {10001, 50000}, {100000, 50000}};
  for (const auto& [xc, range] : cases) EXPECT_EQ(xc_reactance_range(xc), range) << xc;
}

TEST(XcPage, PhasorsPointDownWithTheArcFromTwoSeventyToZero) {
  ProgramRun r(reactance_pages());
  r.run(on_xc_page(""));
  expect_pixels(r, {
                       {16, 200, &ColourRoles::blue_colour},  // the voltage's tip, 80 pixels down
                       {14, 200, magenta},                     // the reactance beside it
                       {96, 120, &ColourRoles::red_colour},    // the current to the right
                       {36, 120, drawing},                     // the arc meets the current's axis ...
                       {30, 134, drawing},                     // ... and runs below it
                       {30, 106},                              // not above it
                   });
}

}  // namespace
}  // namespace volt
