// The single-phase generator page, driven through the whole program from menu key "1".

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "generator_pages.h"
#include "topics/generation/generator_run.h"

namespace volt {
namespace {

using testing::animation_start_tick;
using testing::ProgramRun;
using testing::run_lengths;

// Colours of the full-colour scheme the program starts with.
constexpr int blue = 1;
constexpr int yellow = 14;
constexpr int grey = 8;
constexpr int light_blue = 9;

int menus_drawn(const ProgramRun& r) { return static_cast<int>(r.trace.with_text("Auswahl").size()); }

TEST(SinglePhasePage, OneRevolutionTakes722TicksTracesTheWholeCurveAndClosesWithThePeriod) {
  ProgramRun r(testing::generator_pages());
  r.run("1 n", 2);
  EXPECT_EQ(testing::run_start_ticks(r.trace).at(0), animation_start_tick);
  EXPECT_EQ(run_lengths(r.trace), (std::vector<std::int64_t>{722})) << "361 points, two ticks each";
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{200, 120}, {230, 80}, {290, 40}, {380, 120},
                                                             {470, 200}, {560, 120}})
    EXPECT_EQ(r.pixel(x, y), blue) << "curve at x = " << x;
  for (int y = 39; y <= 201; ++y) EXPECT_NE(r.pixel(561, y), blue) << "nothing traced past 360 degrees, y = " << y;
  // Projection lines every 4 degrees hatch the area between the curve and the zero line.
  EXPECT_EQ(r.pixel(288, 80), light_blue);
  EXPECT_EQ(r.pixel(468, 160), light_blue);
  EXPECT_NE(r.pixel(289, 80), light_blue);
  // The end marks: "U" at the pointer tip, the arc of the sense of rotation over the rotor.
  std::vector<std::tuple<int, int, int>> u_marks;
  for (const auto& rec : testing::texts_in_font(r.trace, 31))
    if (rec.text == "U") u_marks.emplace_back(rec.x, rec.y, rec.colour);
  EXPECT_EQ(u_marks, (std::vector<std::tuple<int, int, int>>{{153, 108, blue}}));
  EXPECT_EQ(r.pixel(90, 315), grey);
  // The period annotation under the curve, with f = 1/T in its value box.
  EXPECT_EQ(r.pixel(380, 218), grey);
  EXPECT_EQ(r.pixel(200, 210), grey);
  EXPECT_EQ(r.pixel(560, 210), grey);
  EXPECT_EQ(r.pixel(566, 204), yellow);
  const auto period = r.trace.with_text("1 Schwingungsdauer = 1 Periodendauer T");
  ASSERT_EQ(period.size(), 1u);
  EXPECT_EQ(std::tie(period[0].x, period[0].y, period[0].font, period[0].colour), std::tuple(260, 205, 35, grey));
  const auto frequency = r.trace.with_text("Frequenz f = Anzahl der Schwingungen pro Sekunde in 1/s = Hz (Hertz)");
  ASSERT_EQ(frequency.size(), 1u);
  EXPECT_EQ(std::tie(frequency[0].x, frequency[0].y, frequency[0].font), std::tuple(185, 226, 32));
  EXPECT_EQ(r.trace.with_text("ein »Ferrantix♪« -Programm").size(), 2u) << "on the menu and at the page's end";
}

TEST(SinglePhasePage, DrawsItsHeadingsGeneratorAndDescriptionOnce) {
  ProgramRun r(testing::generator_pages());
  r.run("1", 1);
  const auto title = r.trace.with_text(">>>>>   Erzeugung der sinusförmigen Wechselspannung   <<<<<");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(std::tie(title[0].x, title[0].y, title[0].font, title[0].colour), std::tuple(120, 2, 31, blue));
  for (const auto& [text, x, y] : std::vector<std::tuple<std::string, int, int>>{
           {"sinusförmige Darstellung :", 185, 18}, {"Zeigerdarstellung :", 5, 18}, {"Beschreibung :", 185, 242},
           {"Wechselstrom-Generator :", 5, 242}}) {
    const auto found = r.trace.with_text(text);
    ASSERT_EQ(found.size(), 1u) << text;
    EXPECT_EQ(std::tie(found[0].x, found[0].y, found[0].font, found[0].colour), std::tuple(x, y, 35, yellow)) << text;
  }
  const auto coil_label = r.trace.with_text("L1");
  ASSERT_EQ(coil_label.size(), 1u);
  EXPECT_EQ(std::tie(coil_label[0].op, coil_label[0].row, coil_label[0].column, coil_label[0].colour),
            std::tuple("cell", 22, 18, yellow));
  EXPECT_EQ(r.pixel(140, 360), yellow) << "the coil's interior";
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {128, 370}, {158, 370}, {140, 355}, {56, 442}, {90, 452}, {126, 442}, {90, 285}, {90, 328}})
    EXPECT_EQ(r.pixel(x, y), grey) << "leads, coil, foot, stator and rotor at " << x << "," << y;
  EXPECT_EQ(r.trace.with_text("U1").at(0).x, 150);
  EXPECT_EQ(r.trace.with_text("U2").at(0).x, 123);

  // Seventeen lines of description, twelve pixels apart, the last three in the colours of what they explain.
  std::vector<testing::TraceRecord> lines;
  for (const auto& rec : testing::texts_in_font(r.trace, 35))
    if (rec.x == 185 && rec.y >= 257) lines.push_back(rec);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0].text, "* Eine sinusförmige Wechselspannung kann durch Rotation eines Magneten");
  const std::vector<int> meaning_colours = {light_blue, 6, 10};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].y, 257 + 12 * static_cast<int>(k));
    EXPECT_EQ(lines[k].colour, k < 14 ? 15 : meaning_colours[k - 14]) << "line " << k + 1;
  }
  const auto degree = r.trace.with_text("°");
  ASSERT_EQ(degree.size(), 1u);
  EXPECT_EQ(std::tie(degree[0].x, degree[0].y, degree[0].font), std::tuple(503, 438, 32));
  EXPECT_EQ(r.pixel(300, 425), 15);
  EXPECT_EQ(r.pixel(400, 425), 15);
  EXPECT_EQ(r.trace.with_text("♫Kelb 10/00").size(), 2u) << "on the menu and on the page";
}

// Mid-step: the pointer, the magnet's two halves and the traced curve all follow the rotor angle.
TEST(SinglePhasePage, ThePointerAndTheMagnetTurnWithTheRotorAngle) {
  struct Step {
    int theta;
    std::pair<int, int> pointer, light_red_half, light_green_half;
  };
  for (const Step& step : std::vector<Step>{{0, {130, 120}, {90, 375}, {90, 345}},
                                            {88, {92, 60}, {105, 360}, {75, 360}},
                                            {180, {50, 120}, {90, 345}, {90, 375}}}) {
    ProgramRun r(testing::generator_pages());
    // Point t is traced at the start of tick 2t after the first one and then waits two ticks.
    testing::run_until_tick(r, "1", animation_start_tick + 2 * step.theta + 1);
    EXPECT_EQ(r.pixel(step.pointer.first, step.pointer.second), blue) << "pointer at " << step.theta;
    EXPECT_EQ(r.pixel(step.light_red_half.first, step.light_red_half.second), 12) << step.theta;
    EXPECT_EQ(r.pixel(step.light_green_half.first, step.light_green_half.second), 10) << step.theta;
    EXPECT_EQ(r.pixel(200 + step.theta, static_cast<int>(std::nearbyint(sine_curve_y(static_cast<float>(step.theta))))), blue);
    for (int y = 39; y <= 201; ++y) ASSERT_NE(r.pixel(201 + step.theta, y), blue) << "the next point is still to come";
  }
}

TEST(SinglePhasePage, ASpeedChangeActsFromTheNextPointAndLastsForTheVisit) {
  ProgramRun r(testing::generator_pages());
  // Right in the middle of the wait after point 50: that wait keeps its two ticks, the 310 points after it
  // wait one tick each (0.08 s). The repeated run keeps the delay; a new visit starts again at 0.1 s.
  r.host.press_at(testing::mid_tick_us(animation_start_tick + 101), testing::right_key);
  r.run("1 j n x 1 n", 2);
  EXPECT_EQ(run_lengths(r.trace), (std::vector<std::int64_t>{2 * 51 + 310, 361, 722}));
}

TEST(SinglePhasePage, RepeatingClearsOnlyTheSinePanel) {
  ProgramRun r(testing::generator_pages());
  r.run("1 j", 5);
  EXPECT_EQ(testing::run_start_ticks(r.trace).size(), 2u);
  EXPECT_EQ(r.pixel(230, 80), blue) << "the new run's curve";
  EXPECT_NE(r.pixel(470, 200), blue) << "the first run's curve is gone";
  EXPECT_NE(r.pixel(468, 160), light_blue) << "and its hatching";
  EXPECT_EQ(r.pixel(400, 39), grey) << "the grid is drawn again";
  EXPECT_EQ(r.pixel(90, 315), grey) << "the end marks in the generator panel stay";
  EXPECT_EQ(r.pixel(140, 360), yellow);
}

TEST(SinglePhasePage, AnyAnswerButLowerCaseJEndsThePage) {
  for (const std::string answer : {"J", "n", "Enter"}) {
    ProgramRun r(testing::generator_pages());
    r.run("1 " + answer, 2);
    EXPECT_EQ(run_lengths(r.trace).size(), 1u) << answer;
    EXPECT_EQ(r.trace.with_text("1 Schwingungsdauer = 1 Periodendauer T").size(), 1u) << answer;
    EXPECT_EQ(menus_drawn(r), 1) << answer << ": the page waits for one more key";
  }
}

}  // namespace
}  // namespace volt
