// The parallel page through the whole program: values with their sign rule, triangles and scales, the guide.

#include <gtest/gtest.h>

#include "topics/circuits/circuit_page_run.h"

namespace volt {
namespace {

using testing::circuit_pages;
using testing::expect_pixels;
using testing::last_text_at;
using testing::PixelCheck;
using testing::ExpectedText;
using testing::ProgramRun;

constexpr auto red = &ColourRoles::red_colour;
constexpr auto brown = &ColourRoles::brown_colour;
constexpr auto green = &ColourRoles::green_colour;
constexpr auto light_green = &ColourRoles::light_green_colour;

std::string on_parallel_page(std::string_view keys) { return "7 " + std::string(keys); }

TEST(ParallelPage, EntryShowsBothCircuitsValuesWithTheirSigns) {
  ProgramRun r(circuit_pages());
  r.run(on_parallel_page(""));
  expect_texts(r, {{5, 143, "f = 1.00kHz;"},     {78, 143, "L = 200mH"},      {5, 155, "U = 100V;"},
                   {65, 155, "Iges= 128mA"},     {5, 167, "R = 1.00kΩ;"},     {75, 167, "G =1.000mS"},
                   {5, 179, "XL= 1.26kΩ;"},      {75, 179, "BL= 0.796mS"},    {5, 191, "ZL= 0.78kΩ;"},
                   {75, 191, "YL= 1.278mS"},     {5, 203, "phi= +38.5°"},     {5, 367, "f = 1.00kHz;"},
                   {78, 367, "C = 120nF"},       {5, 379, "U = 100V;"},       {65, 379, "Iges= 125mA"},
                   {5, 391, "R = 1.00kΩ;"},      {75, 391, "G =1.000mS"},     {5, 403, "Xc= 1.33kΩ;"},
                   {75, 403, "Bc= 0.754mS"},     {5, 415, "Zc= 0.80kΩ;"},     {75, 415, "Yc= 1.252mS"},
                   {5, 427, "phi= - 37.0°"},     {245, 18, "Zeigerbilder:"},  {165, 30, "Stromdreieck"},
                   {325, 30, "Leitwertdreieck"}, {245, 242, "Zeigerbilder:"}, {165, 255, "Stromdreieck"},
                   {325, 255, "Leitwertdreieck"}});
  EXPECT_EQ(r.trace.with_text("   >>>>          Parallelschaltungen von R - L  und  R - C             <<<<   ").size(),
            1u);
}

TEST(ParallelPage, EntryTrianglesUseTheSmallestScales) {
  ProgramRun r(circuit_pages());
  r.run(on_parallel_page(""));
  expect_pixels(r, {
                       // kI = 1000: IR 100, IL 80 pixels downward.
                       {255, 60, red},
                       {256, 60},
                       {255, 140, red},
                       {255, 141},
                       // kY = 80000: G 80, BL 64 pixels downward.
                       {399, 60, brown},
                       {401, 60},
                       {400, 100, green},
                       {400, 125},
                       // Circuit 2 opens upward: IR 100, Ic 75 pixels.
                       {255, 409, red},
                       {256, 409},
                       {255, 334, red},
                       {255, 333},
                   });
}

// 100 Hz, 30 mH, 150 V: the coil takes 7.96 A, drawn at 15.625 pixels per ampere; Y at 2500 pixels per siemens.
TEST(ParallelPage, LargeCoilCurrentTakesTheSmallestScales) {
  ProgramRun r(circuit_pages());
  r.run(on_parallel_page("Left*95 F5*20 Up*55"));
  EXPECT_EQ(last_text_at(r.trace, 65, 155), "Iges=7959mA");
  // IR is 2 pixels, IL and Iges 124; G 2, BL and Y 133.
  expect_pixels(r,
                {{157, 150, red}, {157, 184, red}, {157, 185}, {322, 150, green}, {322, 193, light_green}, {322, 194}});
}

// A small IR puts the Iges label left of the phasor area; once IR is large again the label has moved right, and
// no copy of it may stay behind.
TEST(ParallelPage, CurrentLabelsLeaveNoCopiesLeftOfThePhasorAreas) {
  struct Case {
    std::string keys;
    int top;
    int bottom;
  };
  const std::vector<Case> cases = {
      {"Left*95 F5*20 Up*55 Right*30 F6*5", 42, 139},
      {"2 Down*40 F4*100 Right*100 F8*68 F7*68", 270, 364},
  };
  for (const Case& c : cases) {
    ProgramRun r(circuit_pages());
    r.run(on_parallel_page(c.keys));
    for (int y = c.top; y <= c.bottom; ++y)
      for (int x = 123; x <= 129; ++x)
        ASSERT_NE(r.pixel(x, y), r.program.colours.red_colour) << c.keys << " at " << x << "," << y;
  }
}

// Outside the phasor areas the page looks as at entry after the triangles have reached past them: the BL and
// Bc labels at G near 1.5 mS (kY = 80000) beside the formula panels, and circuit 2's current triangle (kI = 1000)
// above its area, in the line of its headings.
TEST(ParallelPage, TrianglesLeaveNothingBehindOutsideThePhasorAreas) {
  struct Case {
    std::string keys;
    testing::ScreenBox outside;
  };
  const std::vector<Case> cases = {
      {"F6*60 Right*100 F3*33 Left*30 F4*50", {441, 42, 639, 239}},
      {"2 F3*33 Left*90 F7*9 Right*20 F4*50", {441, 270, 639, 462}},
      {"2 Down*50 Left*40 F3*30 F8*68 Right*12 Up*20", {130, 241, 440, 269}},
  };
  ProgramRun entry(circuit_pages());
  entry.run(on_parallel_page(""));
  for (const Case& c : cases) {
    ProgramRun r(circuit_pages());
    r.run(on_parallel_page(c.keys));
    testing::expect_same_pixels(r, entry, c.outside, c.keys);
  }
}

TEST(ParallelPage, KeysActOnThisPagesSelectedCircuit) {
  ProgramRun r(circuit_pages());
  r.run(on_parallel_page("2 Up F4 Right F7 1 Down F6"));
  expect_texts(r, {{5, 379, "U = 101V;"},
                   {5, 391, "R = 1.01kΩ;"},
                   {5, 367, "f = 1.01kHz;"},
                   {78, 367, "C = 110nF"},
                   {5, 155, "U =  99V;"},
                   {78, 143, "L = 210mH"}});
}

TEST(ParallelPage, GuideEndsWithTheSignRuleAndClosesLikeTheSeriesGuide) {
  ProgramRun r(circuit_pages());
  r.run(on_parallel_page("F10"));
  const ColourRoles& c = r.program.colours;
  EXPECT_EQ(r.trace.with_text("Anleitung zur Darstellung der Zeigerbilder bei R/L:").size(), 1u);
  EXPECT_EQ(last_text_at(r.trace, 140, 260), "Aus der Schaltung heraus beginnt man mit dem U/I-");
  EXPECT_EQ(last_text_at(r.trace, 140, 430), "Merke auch: phi wird immer negativ gesetzt, wenn");
  EXPECT_EQ(last_text_at(r.trace, 140, 440), "die Spannung U dem Strom Iges nacheilt,also bei RC.");
  for (int y = 260; y <= 440; y += 10) {
    EXPECT_FALSE(last_text_at(r.trace, 140, y).empty()) << "line at y " << y;
    for (int x = 441; x <= 444; ++x) EXPECT_NE(r.pixel(x, y + 3), c.text_colour) << "line at y " << y;
  }
  EXPECT_EQ(last_text_at(r.trace, 230, 452), "--> weiter mit RETURN <┘ ");

  ProgramRun closed(circuit_pages());
  closed.run(on_parallel_page("F10 x"));
  EXPECT_EQ(closed.trace.with_text("Stromdreieck").size(), 4u) << "circuit 2's heading once more after the guide";
  expect_pixels(closed, {{255, 334, red}, {300, 300}});
}

}  // namespace
}  // namespace volt
