// The series page through the whole program: values, triangles, keys and the guide.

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

constexpr auto blue = &ColourRoles::blue_colour;
constexpr auto red = &ColourRoles::red_colour;
constexpr auto brown = &ColourRoles::brown_colour;
constexpr auto green = &ColourRoles::green_colour;
constexpr auto light_blue = &ColourRoles::light_blue_colour;
constexpr auto light_green = &ColourRoles::light_green_colour;

constexpr std::string_view menu_title = " >>>>>                 Voltarikum                 <<<<< ";

// The page is entered first; keys typed while the menu still blinks would wait in its keyboard.
std::string on_series_page(std::string_view keys) { return "6 " + std::string(keys); }

TEST(SeriesPage, EntryShowsBothCircuitsValues) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page(""));
  expect_texts(r, {{5, 143, "f = 1.00kHz"},        {5, 155, "Uges= 100V"},          {78, 155, "I = 62.3mA"},
                   {5, 167, "R = 1.00kΩ"},         {78, 167, "L = 200mH"},          {5, 179, "Z = 1.61kΩ"},
                   {78, 179, "phi= 51.5°"},        {5, 367, "f = 1.00kHz"},         {5, 379, "Uges= 100V"},
                   {78, 379, "I = 60.2mA"},        {5, 391, "R = 1.00kΩ"},          {78, 391, "C = 120nF"},
                   {5, 403, "Z = 1.66kΩ"},         {78, 403, "phi=-53.0°"},         {245, 18, "Zeigerbilder:"},
                   {150, 30, "Spannungsdreieck"},  {305, 30, "Widerstandsdreieck"}, {245, 242, "Zeigerbilder:"},
                   {150, 255, "Spannungsdreieck"}, {305, 255, "Widerstandsdreieck"}});
  const auto title =
      r.trace.with_text("   >>>>            Reihenschaltungen von R - L  und  R - C             <<<<   ");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].x, 80);
  EXPECT_EQ(title[0].y, 2);
  EXPECT_EQ(title[0].font, 31);
}

TEST(SeriesPage, EntryTrianglesHaveTheirLengthsInPixels) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page(""));
  expect_pixels(r, {
                       // Circuit 1: UR 62 and UL 78 pixels, the current 31 pixels just below the axis.
                       {217, 185, blue},
                       {218, 185},
                       {217, 107, blue},
                       {217, 106},
                       {186, 186, red},
                       {187, 186},
                       // k = 20: R 50, XL 63 pixels.
                       {369, 185, brown},
                       {371, 185},
                       {370, 122, green},
                       {370, 121},
                       // Circuit 2 below its axis: UR 60 and Uc 80 pixels, the current 30 pixels above.
                       {215, 285, blue},
                       {216, 285},
                       {215, 365, blue},
                       {215, 366},
                       {185, 284, red},
                       {186, 284},
                       // k = 20: R 50, Xc 66 pixels; Z ends on the tip of Xc.
                       {369, 285, brown},
                       {371, 285},
                       {370, 330, green},
                       {370, 351, light_green},
                       {370, 352},
                   });
}

TEST(SeriesPage, KeysStopAtTheirLimits) {
  struct Case {
    std::string keys;
    ExpectedText shown;
  };
  const std::vector<Case> cases = {
      {"Up*55", {5, 155, "Uges= 150V"}},      {"Down*55", {5, 155, "Uges=  50V"}},
      {"Right*100", {5, 143, "f = 2.00kHz"}}, {"Left*95", {5, 143, "f = 0.10kHz"}},
      {"F4*105", {5, 167, "R = 2.00kΩ"}},     {"F3*55", {5, 167, "R = 0.50kΩ"}},
      {"F6*65", {78, 167, "L = 800mH"}},      {"F5*20", {78, 167, "L =  30mH"}},
      {"F5*20 F6", {78, 167, "L =  40mH"}},   {"2 F8*72", {78, 391, "C = 800nF"}},
      {"2 F7*12", {78, 391, "C =  30nF"}},    {"2 F7*12 F8", {78, 391, "C =  40nF"}},
      {"2 Up*55", {5, 379, "Uges= 150V"}},    {"2 Left*95", {5, 367, "f = 0.10kHz"}},
      {"2 F3*55", {5, 391, "R = 0.50kΩ"}},
  };
  for (const Case& c : cases) {
    ProgramRun r(circuit_pages());
    r.run(on_series_page(c.keys));
    EXPECT_EQ(last_text_at(r.trace, c.shown.x, c.shown.y), c.shown.text) << c.keys;
  }
}

TEST(SeriesPage, VoltageFrequencyAndResistanceKeysActOnTheSelectedCircuitOnly) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page("Up F4 2 Down Left F3 1 Up"));
  expect_texts(r, {{5, 155, "Uges= 102V"},
                   {5, 143, "f = 1.00kHz"},
                   {5, 167, "R = 1.01kΩ"},
                   {5, 379, "Uges=  99V"},
                   {5, 367, "f = 0.99kHz"},
                   {5, 391, "R = 0.99kΩ"}});
}

TEST(SeriesPage, CapacitanceKeysWithCircuit1SelectedShowOnlyWhenCircuit2Is) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page("F8*3"));
  EXPECT_EQ(last_text_at(r.trace, 78, 391), "C = 120nF");
  ProgramRun selected(circuit_pages());
  selected.run(on_series_page("F8*3 2"));
  EXPECT_EQ(last_text_at(selected.trace, 78, 391), "C = 150nF");
}

TEST(SeriesPage, AnyOtherKeyRedrawsOnlyTheSelectedCircuit) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page("x"));
  EXPECT_EQ(r.trace.with_text("phi= 51.5°").size(), 2u);
  EXPECT_EQ(r.trace.with_text("phi=-53.0°").size(), 1u) << "circuit 2 is drawn once, at entry";
}

// 100 Hz and 30 nF: Xc is 53 kilohms, drawn at 300 ohms per pixel; its side reaches the bottom of the area.
TEST(SeriesPage, LargeCapacitiveReactanceTakesTheLargestScale) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page("2 Left*95 F7*12"));
  EXPECT_EQ(last_text_at(r.trace, 5, 403), "Z =53.06kΩ");
  expect_pixels(r, {{323, 400, green}, {323, 462, light_green}, {324, 462}});
}

// At 100 Hz and 30 nF the Uges label of circuit 2 starts left of the phasor area; once C is large again it
// has moved right, and no copy of it may stay behind.
TEST(SeriesPage, Circuit2LeavesNoOldLabelsLeftOfItsPhasorArea) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page("2 Left*95 F7*12 F8*80"));
  for (int y = 270; y <= 364; ++y)
    for (int x = 130; x <= 139; ++x) ASSERT_NE(r.pixel(x, y), r.program.colours.light_blue_colour) << x << "," << y;
}

// At 150 V and 10 kilohms UL reaches y = 35, into the line of the headings above circuit 1's area; once the
// triangles have shrunk again that line shows only the headings, as at entry.
TEST(SeriesPage, Circuit1LeavesNoOldTipsInTheHeadingsLine) {
  ProgramRun entry(circuit_pages());
  entry.run(on_series_page(""));
  ProgramRun r(circuit_pages());
  const std::string keys = "Up*50 F6*60 Right*100 F3*50 Down*20 Left*90";
  r.run(on_series_page(keys));
  testing::expect_same_pixels(r, entry, {127, 30, 440, 41}, keys);
}

// 2000 Hz and 0.8 H: XL is 10 kilohms, drawn at 80 ohms per pixel (R 12, XL 126 pixels).
TEST(SeriesPage, LargeInductiveReactanceTakesTheScaleOf80) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page("Right*100 F6*65"));
  EXPECT_EQ(last_text_at(r.trace, 5, 179), "Z =10.10kΩ");
  expect_pixels(r, {{331, 185, brown}, {333, 185}, {332, 59, green}, {332, 58}});
}

// 2000 Hz, 400 nF: the phase is -11.3 degrees, so the upper arrowhead stroke lies past a full turn and is
// turned back by 360 degrees. The total voltage ends at (252,304); its strokes at 4 and 334 degrees.
TEST(SeriesPage, ArrowheadJustBelowTheAxisIsDrawnTurnedBack) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page("2 Right*100 F8*28"));
  EXPECT_EQ(last_text_at(r.trace, 78, 403), "phi=-11.3°");
  expect_pixels(r, {{252, 304, light_blue}, {245, 304, light_blue}, {246, 301, light_blue}});
}

TEST(SeriesPage, GuideShowsItsTextOverCircuit2AndLeavesTheRightPanelAlone) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page("F10"));
  const ColourRoles& c = r.program.colours;
  const auto heading = r.trace.with_text("Anleitung zur Darstellung der Zeigerbilder bei R/L:");
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_EQ(heading[0].x, 145);
  EXPECT_EQ(heading[0].y, 242);
  EXPECT_EQ(heading[0].font, 35);
  EXPECT_EQ(r.pixel(300, 254), c.text_colour) << "the heading is underlined";
  EXPECT_EQ(last_text_at(r.trace, 140, 260), "Aus der Schaltung heraus beginnt man mit dem U/I-");
  for (int y = 260; y <= 440; y += 10) {
    EXPECT_FALSE(last_text_at(r.trace, 140, y).empty()) << "line at y " << y;
    for (int x = 441; x <= 444; ++x) EXPECT_NE(r.pixel(x, y + 3), c.text_colour) << "line at y " << y;
  }
  const auto prompt = r.trace.with_text("--> weiter mit RETURN <┘ ");
  ASSERT_EQ(prompt.size(), 1u);
  EXPECT_EQ(prompt[0].x, 180);
  EXPECT_EQ(prompt[0].y, 452);
  EXPECT_EQ(prompt[0].colour, c.highlight_colour);
}

// Up runs while the guide stands; Enter closes it without leaving the page, and circuit 2 is drawn again
// although circuit 1 is selected.
TEST(SeriesPage, GuideClosesOnAnUnboundKeyAndRedrawsCircuit2) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page("F10 Up Enter"));
  EXPECT_EQ(r.trace.with_text(menu_title).size(), 1u) << "still on the page";
  int circuit_2_labels = 0;
  for (const auto& rec : r.trace.with_text("Uges")) circuit_2_labels += rec.x == 160 && rec.y == 331;
  EXPECT_EQ(circuit_2_labels, 2) << "circuit 2's Uges label at entry and after the guide";
  EXPECT_EQ(last_text_at(r.trace, 5, 155), "Uges= 101V");
  expect_pixels(r, {{215, 365, blue}, {300, 300}});
}

TEST(SeriesPage, F12FreezesWithItsJingleAndEnterThenLeaves) {
  ProgramRun r(circuit_pages());
  r.run(on_series_page("F12 Enter"));
  EXPECT_EQ(r.trace.tones_hz(), (std::vector<int>{523, 784, 523, 659}));
  EXPECT_EQ(r.trace.with_text(menu_title).size(), 2u);
}

}  // namespace
}  // namespace volt
