/*
 * Runs short strings of drawing commands on a canvas and checks where the pen stops, which pixels
 * are set and what rotation and colour remain. The table tests take a fresh fixture for each case,
 * so no case inherits pen, rotation or colour from the one before. Where a test calls run more
 * than once on one fixture, the later text continues from the state the earlier one left. Screen y
 * grows downwards while rotation turns counter-clockwise, so a quarter turn sends a move to the
 * right towards smaller y.
 */
#include "platform/screen/macro.h"

#include <gtest/gtest.h>

#include "support/picture.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace volt {
namespace {

using testing::picture;

// Colour 0 counts as undrawn, and a pixel crossed by several strokes counts once.
int drawn_pixels(const Canvas& canvas) {
  int count = 0;
  for (const auto value : canvas.pixels()) count += value != 0;
  return count;
}

class CountingObserver final : public StepObserver {
 public:
  void after_step() override { ++steps; }
  int steps = 0;
};

// A canvas with the pen at (100, 100) and a fresh macro state.
struct MacroFixture {
  MacroFixture() { canvas.set_pen({100, 100}); }
  // State and observer belong to the fixture, so a second call keeps the rotation and colour of
  // the first and adds to the same step count. The values feed the "=" arguments in the order
  // these appear in the text.
  void run(std::string_view text, std::vector<double> values = {}) {
    run_macro(canvas, state, text, values, &observer);
  }
  Canvas canvas;
  MacroState state;
  CountingObserver observer;
};

TEST(Macro, ArrowExampleDrawsALineDownAndATwoStrokeHead) {
  MacroFixture f;
  // At 270 degrees "R" runs down the screen, so R40 ends at (100, 140). At 290 and 250 degrees
  // "L6" climbs to (98, 134) and (102, 134); N brings the pen back to the tip, where the second
  // stroke has to start.
  f.run("TA270R40TA290NL6TA250NL6");
  for (int y = 100; y < 130; ++y) EXPECT_EQ(picture(f.canvas, 96, y, 9, 1), "....f....\n") << y;
  EXPECT_EQ(picture(f.canvas, 96, 130, 9, 12),
            "....f....\n"
            "....f....\n"
            "....f....\n"
            "....f....\n"
            "..f.f.f..\n"
            "..f.f.f..\n"
            "...fff...\n"
            "...fff...\n"
            "...fff...\n"
            "....f....\n"
            "....f....\n"
            ".........\n");
  // The shaft has 41 pixels because both ends are drawn. Each head stroke has 7, but its lowest
  // two lie on the shaft, which leaves 5 new ones.
  EXPECT_EQ(drawn_pixels(f.canvas), 41 + 5 + 5);
  EXPECT_EQ(f.canvas.pen(), (Point{100, 140}));
  EXPECT_EQ(f.state.rotation_degrees, 250);
}

TEST(Macro, UnrotatedMovesGoTheirWay) {
  struct Case {
    const char* text;
    std::vector<double> values;
    Point pen;
  };
  // A bare letter moves one step. Values round to the nearest integer with ties to even, so 2.5
  // gives 2 and 3.5 gives 4. A sign before "=" applies to the value, while NaN or an exhausted
  // value list gives no movement.
  const Case cases[] = {
      {"U5", {}, {100, 95}},     {"D5", {}, {100, 105}},   {"L5", {}, {95, 100}},    {"R5", {}, {105, 100}},
      {"E5", {}, {105, 95}},     {"F5", {}, {105, 105}},   {"G5", {}, {95, 105}},    {"H5", {}, {95, 95}},
      {"R-5", {}, {95, 100}},    {"R+5", {}, {105, 100}},  {"R 5", {}, {105, 100}},  {"r5", {}, {105, 100}},
      {"R", {}, {101, 100}},     {"R=", {7.4}, {107, 100}}, {"R=", {2.5}, {102, 100}}, {"R=", {3.5}, {104, 100}},
      {"R=", {-2.5}, {98, 100}}, {"R-=", {3}, {97, 100}},  {"R=R=", {5}, {105, 100}}, {"R=", {NAN}, {100, 100}},
      {"R=D=", {}, {100, 100}},
  };
  for (const Case& c : cases) {
    MacroFixture f;
    f.run(c.text, c.values);
    EXPECT_EQ(f.canvas.pen(), c.pen) << c.text;
  }
}

TEST(Macro, HugeArgumentsClampOffScreenInsteadOfOverflowing) {
  MacroFixture f;
  // The pen is already far to the right when the second and third moves begin, so the sum must not
  // wrap either. "L" with a huge negative value also goes right.
  f.run("R=R=R99999999999999999999", {1e300, std::numeric_limits<double>::infinity()});
  EXPECT_GE(f.canvas.pen().x, 100'000);
  EXPECT_EQ(f.canvas.pen().y, 100);
  f.run("L=", {-1e300});
  EXPECT_GE(f.canvas.pen().x, 100'000);
}

TEST(Macro, RotationIsReducedModulo360AndTurnsCounterClockwise) {
  struct Case {
    const char* text;
    std::vector<double> values;
    int equivalent_degrees;
    Point pen_after_r10;
  };
  const Case cases[] = {
      {"TA0", {}, 0, {110, 100}},     {"TA360", {}, 0, {110, 100}},   {"TA-360", {}, 0, {110, 100}},
      {"TA90", {}, 90, {100, 90}},    {"TA-90", {}, 270, {100, 110}}, {"TA450", {}, 90, {100, 90}},
      {"TA-450", {}, 270, {100, 110}}, {"TA720", {}, 0, {110, 100}},  {"TA180", {}, 180, {90, 100}},
      {"TA30", {}, 30, {109, 95}},    {"TA=", {89.5}, 90, {100, 90}}, {"TA=", {90.5}, 90, {100, 90}},
      {"A1", {}, 90, {100, 90}},      {"A-1", {}, 270, {100, 110}},
  };
  for (const Case& c : cases) {
    MacroFixture f;
    f.run(c.text, c.values);
    // The remainder in C++ keeps the sign of the dividend: −90 % 360 is −90, and adding 360 before
    // the second remainder gives 270. The stored angle may thus have either sign, as long as it
    // stays within one full turn.
    EXPECT_EQ((f.state.rotation_degrees % 360 + 360) % 360, c.equivalent_degrees) << c.text;
    EXPECT_GT(f.state.rotation_degrees, -360) << c.text;
    EXPECT_LT(f.state.rotation_degrees, 360) << c.text;
    f.run("R10");
    EXPECT_EQ(f.canvas.pen(), c.pen_after_r10) << c.text;
  }
}

TEST(Macro, RotatedComponentsRoundTiesToEvenPerMove) {
  struct Case {
    const char* text;
    Point pen;
  };
  // Each move is rounded on its own, so ten R1 at 30 degrees reach (110, 100) while one R10
  // reaches (109, 95). The ties 1.5 and 2.5 both round to 2, which is why R3 and R5 rise equally.
  const Case cases[] = {
      {"TA30R1R1R1R1R1R1R1R1R1R1", {110, 100}},  // each R1 is (0.87, -0.5): one right, no rise
      {"TA30R10", {109, 95}},
      {"TA30R3", {103, 98}},  // (2.6, -1.5)
      {"TA30R5", {104, 98}},  // (4.33, -2.5)
      {"TA60U3", {97, 98}},   // (-2.6, -1.5)
      {"TA45R10", {107, 93}},
  };
  for (const Case& c : cases) {
    MacroFixture f;
    f.run(c.text);
    EXPECT_EQ(f.canvas.pen(), c.pen) << c.text;
  }
}

TEST(Macro, PointMovesAreAbsoluteUnlessSigned) {
  struct Case {
    const char* text;
    std::vector<double> values;
    Point pen;
  };
  // The sign of the first coordinate decides for both: "BM-5,=" is relative, but "BM10,-20" goes
  // to y = −20. Rotation turns relative offsets and leaves absolute targets alone. Without a
  // second coordinate the pen stays put.
  const Case cases[] = {
      {"BM10,20", {}, {10, 20}},          {"BM 10 , 20", {}, {10, 20}},  {"BM=,=", {12.5, 13.5}, {12, 14}},
      {"BM+5,-3", {}, {105, 97}},         {"BM-5,=", {7}, {95, 107}},    {"BM10,-20", {}, {10, -20}},
      {"TA90BM+10,0", {}, {100, 90}},     {"TA90BM10,20", {}, {10, 20}}, {"BM10", {}, {100, 100}},
  };
  for (const Case& c : cases) {
    MacroFixture f;
    f.run(c.text, c.values);
    EXPECT_EQ(f.canvas.pen(), c.pen) << c.text;
    EXPECT_EQ(drawn_pixels(f.canvas), 0) << c.text;
  }
}

TEST(Macro, PrefixesMoveBlindOrReturnThePen) {
  MacroFixture f;
  f.run("NR5");
  EXPECT_EQ(picture(f.canvas, 99, 100, 8, 1), ".ffffff.\n");
  EXPECT_EQ(f.canvas.pen(), (Point{100, 100}));

  // B and N combine in either order, and blanks between them don't matter.
  for (const char* text : {"BNR5", "NBR5", "B N R5"}) {
    MacroFixture g;
    g.run(text);
    EXPECT_EQ(g.canvas.pen(), (Point{100, 100})) << text;
    EXPECT_EQ(drawn_pixels(g.canvas), 0) << text;
  }

  MacroFixture m;
  m.run("NM10,100");
  EXPECT_EQ(m.canvas.pen(), (Point{100, 100}));
  EXPECT_EQ(drawn_pixels(m.canvas), 91);
}

TEST(Macro, MoveDrawsTheSameLineAsDrawLine) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-100, 700);
  for (int trial = 0; trial < 50; ++trial) {
    const double x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
    MacroFixture f;
    // Coordinates reach beyond the screen, so clipping is compared as well. A negative number
    // passed through "=" is still absolute, since a sign makes the move relative only when it
    // stands in the text.
    f.run("C5BM=,=M=,=", {x1, y1, x2, y2});
    Canvas expected;
    expected.draw_line(x1, y1, x2, y2, 5);
    ASSERT_EQ(f.canvas.pixels(), expected.pixels()) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

TEST(Macro, ColourCountsModuloSixteenAndIsKeptBetweenRuns) {
  MacroFixture f;
  f.canvas.set_foreground(4);  // the macro colour is its own
  f.run("R2");
  f.run("C63R2");
  EXPECT_EQ(f.state.colour, 15);
  f.run("C9");
  f.run("R2C-1R2C");  // "C" without a number changes nothing
  // The strokes share their end pixels, and the later colour wins: 104 turns from 15 to 9, then
  // 106 from 9 to 15. C63 and C-1 both come to 15 modulo 16.
  EXPECT_EQ(picture(f.canvas, 100, 100, 10, 1), "ffff99fff.\n");
  EXPECT_EQ(f.state.colour, 15);
}

TEST(Macro, FillFloodsTheClosedShapeAtThePen) {
  MacroFixture f;
  // The outline spans (50, 50) to (58, 54) in colour 6. P12,6 fills with 12 up to border colour 6,
  // so the pen must first move inside without drawing.
  f.run("C6BM50,50R8D4L8U4BM53,52P12,6");
  EXPECT_EQ(picture(f.canvas, 49, 49, 11, 7),
            "...........\n"
            ".666666666.\n"
            ".6ccccccc6.\n"
            ".6ccccccc6.\n"
            ".6ccccccc6.\n"
            ".666666666.\n"
            "...........\n");
  EXPECT_EQ(f.canvas.pen(), (Point{53, 52}));
}

TEST(Macro, RotatedMagnetFillsTheHalfItPointsTo) {
  struct Case {
    int rotation;
    Point colour_12;
    Point colour_10;
  };
  // At rotation −90 the colour-12 half points down, at 0 to the right.
  for (const Case& c : {Case{-90, {90, 375}, {90, 345}}, Case{0, {105, 360}, {75, 360}}}) {
    MacroFixture f;
    f.canvas.draw_circle(90, 360, 32, 7);
    f.canvas.set_pen({90, 360});
    // Rotation is set in a run of its own and must last into the next, which draws a 52 by 14 bar
    // split in the middle and fills one half on each side.
    f.run("TA=", {static_cast<double>(c.rotation)});
    f.run("C6BU7R26D14L52U14R26D14BU7BR7P12,6BL14P10,6");
    EXPECT_EQ(f.canvas.pixel(c.colour_12.x, c.colour_12.y), 12) << c.rotation;
    EXPECT_EQ(f.canvas.pixel(c.colour_10.x, c.colour_10.y), 10) << c.rotation;
    EXPECT_EQ(f.canvas.pixel(90, 360), 6) << c.rotation;  // the dividing line
    // This point lies inside the circle but outside the bar at both rotations, so a fill that
    // leaked through the border would colour it.
    EXPECT_EQ(f.canvas.pixel(90 + 20, 360 - 20), 0) << c.rotation;
  }
}

TEST(Macro, ObserverRunsAfterEveryCommand) {
  MacroFixture f;
  f.run("BM10,20 R5;C3 TA90");
  // Separators are no steps, and "BM10,20" counts as a single one.
  EXPECT_EQ(f.observer.steps, 4);
  run_macro(f.canvas, f.state, "R5", {}, nullptr);  // no observer: fine
  EXPECT_EQ(f.canvas.pen(), (Point{15, 15}));
}

TEST(Macro, MalformedCommandsAreSkippedOneByOne) {
  struct Case {
    const char* text;
    Point pen;
  };
  // "R-" without digits moves nothing, unlike a bare "R"; a step of −1 would leave the pen at 104.
  // Commands lacking an argument are dropped without swallowing the R5 behind them.
  const Case cases[] = {
      {"R5Q?T9R5", {110, 100}}, {"R-R5", {105, 100}},   {"M10R5", {105, 100}}, {"P12R5", {105, 100}},
      {"P12,R5", {105, 100}},   {"TAR5", {105, 100}},    {"BR5N", {105, 100}},  {"S4R5", {105, 100}},
      {"XR5", {105, 100}},      {"R5,,,==++R5", {110, 100}},
  };
  for (const Case& c : cases) {
    MacroFixture f;
    f.run(c.text);
    EXPECT_EQ(f.canvas.pen(), c.pen) << c.text;
    EXPECT_EQ(f.state.rotation_degrees, 0) << c.text;
  }
}

TEST(Macro, RandomTextAlwaysEndsWithOneStepPerCommandAtMost) {
  std::mt19937 random(1234);
  const std::string alphabet = "UDLREFGHMBNCTAPSX0123456789+-=,; ?";
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> length(0, 40);
  std::uniform_real_distribution<double> value(-1e4, 1e4);
  for (int trial = 0; trial < 2000; ++trial) {
    std::string text;
    for (std::size_t i = length(random); i > 0; --i) text += alphabet[letter(random)];
    // Up to ten values for up to 40 characters, so texts with too few values and with too many
    // both occur. The constant seed repeats the same texts on every run.
    std::vector<double> values(length(random) / 4);
    for (double& v : values) v = value(random);
    MacroFixture f;
    f.run(text, values);
    ASSERT_LE(f.observer.steps, static_cast<int>(text.size())) << text;
    ASSERT_LE(std::abs(f.canvas.pen().x), 10'000'000) << text;
    ASSERT_LE(std::abs(f.canvas.pen().y), 10'000'000) << text;
  }
}

}  // namespace
}  // namespace volt
