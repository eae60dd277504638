// The three-phase generator page, driven through the whole program from menu key "2".

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "generator_pages.h"

namespace volt {
namespace {

using testing::animation_start_tick;
using testing::ProgramRun;
using testing::run_lengths;

// Colours of the full-colour scheme: L1 highlight, L2 green, L3 magenta.
constexpr int l1_colour = 14;
constexpr int l2_colour = 2;
constexpr int l3_colour = 5;
constexpr int grey = 8;

using Probe = std::tuple<int, int, int>;  // x, y, colour

void expect_pixels(const ProgramRun& r, const std::vector<Probe>& probes, const std::string& what) {
  for (const auto& [x, y, colour] : probes) EXPECT_EQ(r.pixel(x, y), colour) << what << " at " << x << "," << y;
}

std::vector<Probe> cells_of(const testing::RecordingTrace& trace, const std::string& text) {
  std::vector<Probe> cells;
  for (const auto& rec : trace.with_text(text))
    if (rec.op == "cell") cells.emplace_back(rec.row, rec.column, rec.colour);
  return cells;
}

TEST(ThreePhasePage, OneRevolutionTakes361TicksAndTracesThreeCurves120DegreesApart) {
  ProgramRun r(testing::generator_pages());
  r.run("2 n", 2);
  EXPECT_EQ(testing::run_start_ticks(r.trace).at(0), animation_start_tick);
  EXPECT_EQ(run_lengths(r.trace), (std::vector<std::int64_t>{361})) << "361 points, one tick each";
  // The peaks at 90, 210 and 330 degrees, and the last points under the 360 degree line.
  expect_pixels(r,
                {{290, 40, l1_colour}, {410, 40, l2_colour}, {530, 40, l3_colour}, {560, 120, l1_colour},
                 {560, 189, l2_colour}, {560, 51, l3_colour}, {200, 120, l1_colour}, {200, 189, l2_colour},
                 {200, 51, l3_colour}},
                "curve");
  for (int y = 39; y <= 201; ++y)
    for (const int colour : {l1_colour, l2_colour, l3_colour})
      EXPECT_NE(r.pixel(561, y), colour) << "nothing traced past 360 degrees, y = " << y;
  EXPECT_NE(r.pixel(288, 80), 9) << "no projection lines on this page";
  // The last step: L1 at 0, L2 at 240 and L3 at 120 degrees.
  expect_pixels(r, {{170, 120, l1_colour}, {50, 189, l2_colour}, {50, 51, l3_colour}}, "pointer tip");
  EXPECT_EQ(cells_of(r.trace, "L1"), (std::vector<Probe>{{22, 18, l1_colour}, {9, 21, l1_colour}, {4, 36, l1_colour}}));
  EXPECT_EQ(cells_of(r.trace, "L2"), (std::vector<Probe>{{21, 6, 10}, {13, 6, l2_colour}, {4, 51, l2_colour}}));
  EXPECT_EQ(cells_of(r.trace, "L3"), (std::vector<Probe>{{26, 11, l3_colour}, {3, 6, l3_colour}, {4, 66, l3_colour}}));
  EXPECT_TRUE(r.trace.with_text("1 Schwingungsdauer = 1 Periodendauer T").empty());
  EXPECT_EQ(r.trace.with_text("ein »Ferrantix♪« -Programm").size(), 2u);
}

TEST(ThreePhasePage, DrawsItsHeadingsGeneratorWithThreeCoilsAndDescription) {
  ProgramRun r(testing::generator_pages());
  r.run("2", 1);
  const auto title = r.trace.with_text(">>>>>   Erzeugung der Dreiphasen-Wechselspannung   <<<<<");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(std::tie(title[0].x, title[0].y, title[0].font, title[0].colour), std::tuple(120, 2, 31, 1));
  const auto heading = r.trace.with_text("Drehstrom-Generator :");
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_EQ(std::tie(heading[0].x, heading[0].y), std::tuple(5, 242));
  expect_pixels(r, {{140, 360, 14}, {67, 314, 2}, {65, 400, 5}}, "coil");
  expect_pixels(r, {{44, 452, grey}, {89, 452, grey}, {134, 452, grey}, {43, 452, 0}, {135, 452, 0}}, "foot");
  for (const auto& [text, x, y, colour] : std::vector<std::tuple<std::string, int, int, int>>{
           {"U2", 123, 378, 14}, {"U1", 150, 378, 14}, {"V1", 76, 290, 10}, {"V2", 90, 315, 10},
           {"W1", 37, 402, 5}, {"W2", 47, 378, 5}}) {
    const auto found = r.trace.with_text(text);
    ASSERT_EQ(found.size(), 1u) << text;
    EXPECT_EQ(std::tie(found[0].x, found[0].y, found[0].font, found[0].colour), std::tuple(x, y, 32, colour)) << text;
  }
  std::vector<testing::TraceRecord> lines;
  for (const auto& rec : r.trace.records)
    if (rec.op == "cell" && rec.column == 24 && rec.row >= 17) lines.push_back(rec);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0].text, "* Über den Umfang des Generators sind 3 Spulen im Winkel");
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].row, 17 + static_cast<int>(k));
    EXPECT_EQ(lines[k].colour, 15);
    const auto cells = std::count_if(lines[k].text.begin(), lines[k].text.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
    EXPECT_LE(cells, 56) << "clear of the frame in column 80: " << lines[k].text;
  }
}

// Mid-step (one tick a point): at 120 degrees L2's pointer lies at 360, at 240 degrees L3's.
TEST(ThreePhasePage, ThePointersKeep360WhereTheirAngleReachesIt) {
  for (const auto& [theta, probes] : std::vector<std::pair<int, std::vector<Probe>>>{
           {120, {{170, 120, l2_colour}, {50, 51, l1_colour}, {50, 189, l3_colour}}},
           {240, {{170, 120, l3_colour}, {50, 189, l1_colour}, {50, 51, l2_colour}}}}) {
    ProgramRun r(testing::generator_pages());
    testing::run_until_tick(r, "2", animation_start_tick + theta + 2);
    expect_pixels(r, probes, "pointer tip at theta " + std::to_string(theta));
  }
}

// Presses in the middle of the wait after point 10: that wait keeps its tick, the 350 points after it wait
// the new delay. 0.03 s and 0.07 s still round to one tick, 0.01 s to none, 0.09 s to two.
TEST(ThreePhasePage, TheSpeedKeysChangeTheWaitOfTheFollowingPoints) {
  using testing::left_key;
  using testing::right_key;
  for (const auto& [presses, length] : std::vector<std::pair<std::vector<KeyPress>, std::int64_t>>{
           {{}, 361}, {{right_key}, 361}, {{right_key, right_key}, 11}, {{left_key}, 361}, {{left_key, left_key}, 711}}) {
    ProgramRun r(testing::generator_pages());
    std::int64_t at = testing::mid_tick_us(animation_start_tick + 10);
    for (const KeyPress key : presses) r.host.press_at(at += 1000, key);
    r.run("2 n", 2);
    EXPECT_EQ(run_lengths(r.trace), (std::vector<std::int64_t>{length})) << presses.size() << " presses";
  }
}

TEST(ThreePhasePage, RepeatingClearsTheSinePanelAndTheNextRunThePhasorPanel) {
  ProgramRun r(testing::generator_pages());
  r.run("2 j", 3);
  EXPECT_EQ(run_lengths(r.trace).size(), 1u);
  EXPECT_EQ(testing::run_start_ticks(r.trace).size(), 2u);
  EXPECT_NE(r.pixel(530, 40), l3_colour) << "the last run's curves are gone";
  EXPECT_NE(r.pixel(410, 40), l2_colour);
  expect_pixels(r, {{200, 120, l1_colour}, {400, 39, grey}}, "the new run and grid");
  EXPECT_NE(r.pixel(50, 51), l3_colour) << "the last run's pointers are gone";
}

// The single-phase page keeps its speed keys to the end, so an arrow cannot end its final wait; the
// three-phase page disarms them first.
TEST(GeneratorPages, OnlyTheThreePhasePageLetsAnArrowEndTheFinalWait) {
  for (const auto& [keys, menus] : std::vector<std::pair<std::string, std::size_t>>{
           {"1 n Right", 1}, {"1 n Right x", 2}, {"2 n Right", 2},
           {"2 n x", 2}}) {
    ProgramRun r(testing::generator_pages());
    r.run(keys, 2);
    EXPECT_EQ(r.trace.with_text("Auswahl").size(), menus) << keys;
  }
}

}  // namespace
}  // namespace volt
