/*
 * Tests the drawing operations of Canvas and the walk functions for lines and circles, from
 * coordinate rounding up to the flood fill. Small shapes are compared with text pictures, in which
 * a dot is pixel value 0 and the other values are hexadecimal digits. Larger or random cases are
 * held against a rule or a slower reference: a clipped line against the filtered whole line, a
 * fill against a breadth-first search. The random engines have fixed seeds, so a failing trial can
 * be repeated. Real coordinates pass through round_coord, and drawing may start or end off the
 * screen, so many cases check that only the visible part appears.
 */
#include "platform/screen/canvas.h"
#include "support/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen/point_walk.h"

namespace volt {
namespace {

using PointSet = std::set<std::pair<int, int>>;

using testing::picture;

// The points of a line in walk order, with their indices counted from `from`.
struct WalkedPoint {
  int x;
  int y;
  int index;
};

// The points stay in the order of the walk, which the connectivity and clipping tests rely on.
std::vector<WalkedPoint> line_points(Point from, Point to, const ClipRect& clip) {
  std::vector<WalkedPoint> points;
  walk_line(from, to, clip, [&](int x, int y, int index) { points.push_back({x, y, index}); });
  return points;
}

// Half the int limits leave the rectangle 2147483647 wide, which an int can still hold; the full
// limits would overflow in right minus left.
constexpr ClipRect everywhere{std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::min() / 2,
                              std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2};

// ---------------------------------------------------------------------------------------------------------------

TEST(RoundCoord, TiesRoundToEven) {
  // Ties go to the even neighbour, so 0.5 and -0.5 both give 0 while 1.5 and 2.5 both give 2. Note
  // that 639.5 gives 640, one past the last column.
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                                          {3.49, 3}, {3.51, 4}, {-3.51, -4}, {639.5, 640}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(round_coord(value), expected) << value;
}

TEST(RoundCoord, FarValuesAndNanLandOffScreenWithoutOverflow) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  // The bounds state the contract: far enough out to miss the screen, small enough for later int
  // arithmetic. NaN has no sign and lands on the positive side.
  for (const double value : {1e300, infinity, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_GE(round_coord(value), 100'000) << value;
    EXPECT_LE(round_coord(value), 10'000'000) << value;
  }
  EXPECT_LE(round_coord(-1e300), -100'000);
  EXPECT_GE(round_coord(-1e300), -10'000'000);
}

TEST(RoundCoord, OnlyNumbersBeyondTheIntRangeCountAsUnusable) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  // The counter outlives a single canvas, and other tests may have raised it, so only the
  // difference from this reading is compared.
  const std::uint64_t before = unusable_drawing_numbers();
  // -2e9 still fits an int, whose lower limit is -2147483648, whereas 3e9 below exceeds the upper
  // one.
  for (const double usable : {0.0, -5.5, 2e6, -2e9}) round_coord(usable);
  EXPECT_EQ(unusable_drawing_numbers(), before) << "far off the screen, but still a number a page may draw to";
  for (const double unusable : {3e9, -infinity, std::numeric_limits<double>::quiet_NaN()}) round_coord(unusable);
  Canvas canvas;
  canvas.draw_arc(100, 100, 10, 15, 0, infinity);
  // Three calls of round_coord and one infinite arc angle make four.
  EXPECT_EQ(unusable_drawing_numbers(), before + 4);
}

// ---------------------------------------------------------------------------------------------------------------

TEST(CanvasLine, ShallowAndSteepLinesMatchTheirPictures) {
  Canvas canvas;
  // The row is x / 3 rounded: x = 1 gives 0.33 and stays on row 0, x = 2 gives 0.67 and moves to
  // row 1, x = 5 gives 1.67 and moves to row 2.
  canvas.draw_line(0, 0, 6, 2, 15);
  canvas.draw_line(10, 0, 11, 4, 9);
  EXPECT_EQ(picture(canvas, 0, 0, 12, 5),
            "ff........9.\n"
            "..fff.....9.\n"
            ".....ff....9\n"
            "...........9\n"
            "...........9\n");
}

TEST(CanvasLine, RealEndsRoundBeforeDrawing) {
  Canvas canvas;
  canvas.draw_line(0.5, 1.5, 3.4999, 1.5, 15);  // x 0 ... 3 on row 2
  EXPECT_EQ(picture(canvas, 0, 1, 5, 2),
            ".....\n"
            "ffff.\n");
}

TEST(CanvasLine, StyleIsUsedOneBitPerPixelFromTheFirstEnd) {
  Canvas canvas;
  canvas.fill_box(0, 0, 19, 1, 4);
  // The highest bit is used first, so 0xAAAA starts with a drawn pixel. A 0 bit leaves the old
  // pixel, here 4, instead of erasing it.
  canvas.draw_line(0, 0, 19, 0, 15, 0xAAAA);
  // Drawn right to left: its first four pixels are the right ones, and the style repeats after 16 pixels.
  canvas.draw_line(19, 1, 1, 1, 15, 0xF000);
  EXPECT_EQ(picture(canvas, 0, 0, 20, 2),
            "f4f4f4f4f4f4f4f4f4f4\n"
            "4fff444444444444ffff\n");
}

TEST(CanvasLine, ClippedLineKeepsTheStylePhase) {
  Canvas clipped;
  clipped.draw_line(-5, 3, 30, 3, 15, 0xCCCC);  // 11001100...: x = -5 is the first point
  Canvas whole;
  whole.draw_line(0, 3, 35, 3, 15, 0xCCCC);
  // Pixel x = 0 is the sixth point of the clipped line and must use style bit 5. If the style
  // restarted at the screen edge, x = 1 would be drawn where the pattern has a gap.
  for (int x = 0; x <= 30; ++x) EXPECT_EQ(clipped.pixel(x, 3), whole.pixel(x + 5, 3)) << x;
}

TEST(CanvasLine, FarEndsDrawOnlyTheVisiblePart) {
  Canvas canvas;
  // These ends are pulled in by round_coord, which does no harm to a level line because its row
  // stays 7.
  canvas.draw_line(-1e9, 7, 1e9, 7, 2);
  canvas.draw_line(-999'000, -998'991, 999'000, 999'009, 3);  // the diagonal y = x + 9
  for (int x = 0; x < screen_width; ++x) EXPECT_EQ(canvas.pixel(x, 7), 2) << x;
  for (int x = 0; x + 9 < screen_height; ++x) EXPECT_EQ(canvas.pixel(x, x + 9), 3) << x;
  // Walking the visible part only: the huge line visits exactly the pixels on screen.
  EXPECT_EQ(line_points({-1'000'000, 7}, {1'000'000, 7}, screen_rect).size(), std::size_t{screen_width});
  EXPECT_TRUE(line_points({-1'000'000, -5}, {1'000'000, -3}, screen_rect).empty());
}

TEST(LineWalk, RandomLinesAreConnectedSymmetricAndIncludeBothEnds) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> coordinate(-60, 60);
  for (int trial = 0; trial < 500; ++trial) {
    const Point a{coordinate(random), coordinate(random)};
    const Point b{coordinate(random), coordinate(random)};
    const auto forward = line_points(a, b, everywhere);
    const auto backward = line_points(b, a, everywhere);
    // The walk takes one step per pixel along the longer axis, so a line has this many points plus
    // one. From (0, 0) to (6, 2) that is 7.
    const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    ASSERT_EQ(forward.size(), static_cast<std::size_t>(steps + 1));

    PointSet forward_set;
    PointSet backward_set;
    for (const auto& p : forward) {
      forward_set.insert({p.x, p.y});
      if (p.index == 0) {
        EXPECT_EQ((Point{p.x, p.y}), a);
      }
      if (p.index == steps) {
        EXPECT_EQ((Point{p.x, p.y}), b);
      }
    }
    for (const auto& p : backward) backward_set.insert({p.x, p.y});
    // Both directions must cover the same pixels, so a tie halfway between two pixels may not be
    // settled by the direction of the walk.
    EXPECT_EQ(forward_set, backward_set) << a.x << "," << a.y << " " << b.x << "," << b.y;
    // Consecutive points of the walk touch (8-connected) and each index appears once.
    std::vector<bool> seen(static_cast<std::size_t>(steps + 1));
    for (std::size_t i = 0; i < forward.size(); ++i) {
      seen[static_cast<std::size_t>(forward[i].index)] = true;
      if (i == 0) continue;
      EXPECT_LE(std::abs(forward[i].x - forward[i - 1].x), 1);
      EXPECT_LE(std::abs(forward[i].y - forward[i - 1].y), 1);
    }
    // There are steps + 1 points and steps + 1 different indices, so no index is missing or
    // repeated.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), steps + 1);
  }
}

TEST(LineWalk, ClippedWalkIsTheWholeWalkInsideTheRectangle) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-300, 300);
  const ClipRect clip{-40, -25, 70, 33};
  for (int trial = 0; trial < 2000; ++trial) {
    const Point a{coordinate(random), coordinate(random)};
    const Point b{coordinate(random), coordinate(random)};
    std::vector<std::tuple<int, int, int>> expected;
    for (const auto& p : line_points(a, b, everywhere)) {
      // The index is kept from the unclipped walk, so the clipped walk must agree in order and
      // numbering too. Line styles depend on that numbering.
      if (clip.contains(p.x, p.y)) expected.emplace_back(p.x, p.y, p.index);
    }
    std::vector<std::tuple<int, int, int>> actual;
    for (const auto& p : line_points(a, b, clip)) actual.emplace_back(p.x, p.y, p.index);
    ASSERT_EQ(actual, expected) << a.x << "," << a.y << " " << b.x << "," << b.y;
  }
}

// ---------------------------------------------------------------------------------------------------------------

TEST(CanvasBox, OutlineAndFillIncludeTheBorderWhateverTheCornerOrder) {
  Canvas canvas;
  // The corners come in reverse order on both axes; the box must still cover x 1 to 4 and y 0 to
  // 3.
  canvas.draw_box(4, 3, 1, 0, 15);
  canvas.fill_box(9, 3, 6, 1, 2);
  canvas.draw_box(11, 1, 11, 3, 63);  // a degenerate box is a line
  EXPECT_EQ(picture(canvas, 0, 0, 13, 5),
            ".ffff........\n"
            ".f..f.2222.f.\n"
            ".f..f.2222.f.\n"
            ".ffff.2222.f.\n"
            ".............\n");
}

TEST(CanvasBox, BoxesClipAtTheScreenEdge) {
  Canvas canvas;
  // Only the right and bottom sides reach the screen. The hidden left and top sides must not be
  // pulled in to column 0 or row 0.
  canvas.draw_box(-3, -3, 2, 1, 15);
  canvas.fill_box(637, 477, 700, 900, 5);
  EXPECT_EQ(picture(canvas, 0, 0, 4, 3),
            "..f.\n"
            "fff.\n"
            "....\n");
  EXPECT_EQ(picture(canvas, 636, 476, 4, 4),
            "....\n"
            ".555\n"
            ".555\n"
            ".555\n");
}

// ---------------------------------------------------------------------------------------------------------------

PointSet circle_points(int radius) {
  PointSet points;
  // An insert that fails means the walk reported a pixel twice, so this helper also proves that
  // each point comes once.
  walk_circle(radius, [&](int dx, int dy) { EXPECT_TRUE(points.insert({dx, dy}).second) << dx << "," << dy; });
  return points;
}

TEST(CanvasCircle, SmallCirclesMatchTheirPictures) {
  Canvas canvas;
  canvas.draw_circle(3, 3, 3, 15);
  // Radius 0 is still a circle and draws its centre pixel, in contrast to the negative radius
  // below.
  canvas.draw_circle(9, 3, 0, 14);
  canvas.draw_circle(12, 3, 1.4, 13);  // radius rounds to 1
  canvas.draw_circle(16, 3, -2, 12);   // a negative radius draws nothing
  EXPECT_EQ(picture(canvas, 0, 0, 17, 7),
            "..fff............\n"
            ".f...f...........\n"
            "f.....f.....d....\n"
            "f.....f..e.d.d...\n"
            "f.....f.....d....\n"
            ".f...f...........\n"
            "..fff............\n");
}

TEST(CircleWalk, CirclesAreSymmetricAndHugTheirRadius) {
  for (int radius = 0; radius <= 120; ++radius) {
    const PointSet points = circle_points(radius);
    for (const auto& [dx, dy] : points) {
      // Two mirrorings and the swap of the axes are enough: every image is itself in the set and
      // gets the same test, which yields all eight symmetric points.
      for (const auto& image : {std::pair{-dx, dy}, std::pair{dx, -dy}, std::pair{dy, dx}}) {
        EXPECT_TRUE(points.count(image)) << radius << ": " << dx << "," << dy;
      }
      EXPECT_LT(std::abs(std::hypot(dx, dy) - radius), 0.75) << radius << ": " << dx << "," << dy;
    }
  }
  EXPECT_TRUE(circle_points(-1).empty());
}

TEST(CanvasCircle, CirclesFarOffScreenOrAroundItDrawNothing) {
  Canvas canvas;
  // The ring lies entirely outside the screen although its centre is on it, so a test of the
  // centre alone cannot decide visibility.
  canvas.draw_circle(320, 240, 1e7, 15);
  canvas.draw_circle(-5000, 240, 100, 15);
  canvas.draw_circle(320, 240, 402, 15);  // the corners lie 400 from the centre
  for (const auto value : canvas.pixels()) ASSERT_EQ(value, 0);
  // The corner (0, 0) is exactly 400 away, as 320² + 240² = 400², so this ring touches the screen
  // there.
  canvas.draw_circle(320, 240, 400, 15);
  EXPECT_EQ(canvas.pixel(0, 0), 15);
  EXPECT_EQ(canvas.pixel(639, 479), 0);  // 319 x 239 from the centre: inside the ring
}

// ---------------------------------------------------------------------------------------------------------------

TEST(CanvasPen, EveryOperationLeavesThePenAtItsLastPoint) {
  Canvas canvas;
  EXPECT_EQ(canvas.pen(), (Point{320, 240}));
  // The pen takes the rounded end: 3.5 and 4.5 both become 4.
  canvas.draw_line(1, 2, 3.5, 4.5, 15);
  EXPECT_EQ(canvas.pen(), (Point{4, 4}));
  // The pen goes to the second corner as given, not to the sorted one, and may lie off the screen.
  // A circle or an arc leaves it at the centre.
  canvas.draw_box(10, 11, -12, -13, 15);
  EXPECT_EQ(canvas.pen(), (Point{-12, -13}));
  canvas.fill_box(5, 6, 7, 8, 15);
  EXPECT_EQ(canvas.pen(), (Point{7, 8}));
  canvas.draw_circle(50, 60, 5, 15);
  EXPECT_EQ(canvas.pen(), (Point{50, 60}));
  canvas.draw_arc(70, 80, 5, 15, -1, -2);
  EXPECT_EQ(canvas.pen(), (Point{70, 80}));
  // Nothing is drawn at column 700, yet the pen moves there; the flood fill with its start off the
  // screen behaves alike.
  canvas.set_pixel(700, 90, 15);
  EXPECT_EQ(canvas.pen(), (Point{700, 90}));
  canvas.erase_pixel(11, 12);
  EXPECT_EQ(canvas.pen(), (Point{11, 12}));
  canvas.flood_fill(-5, 13, 1, 2);
  EXPECT_EQ(canvas.pen(), (Point{-5, 13}));
  canvas.clear();
  EXPECT_EQ(canvas.pen(), (Point{320, 240}));
}

TEST(CanvasPixel, ColoursCountModuloSixteen) {
  Canvas canvas;
  canvas.set_pixel(1, 1, 63);
  canvas.set_pixel(2, 1, 16 + 4);
  // The low four bits count, so -1 is 15 and not an error.
  canvas.set_pixel(3, 1, -1);
  canvas.set_pixel(4, 1, 9);
  canvas.erase_pixel(4, 1);
  canvas.set_pixel(-1, 1, 9);  // off screen: ignored
  EXPECT_EQ(picture(canvas, 0, 1, 5, 1), ".f4f.\n");
  // Reading off the screen gives 0 and touches no memory of the picture.
  EXPECT_EQ(canvas.pixel(-1, 1), 0);
}

TEST(CanvasClear, ClearErasesEveryPixelAndKeepsTheBackground) {
  Canvas canvas;
  canvas.set_background(63);
  canvas.fill_box(0, 0, 639, 479, 7);
  canvas.clear();
  for (const auto value : canvas.pixels()) ASSERT_EQ(value, 0);
  // The background is a number kept beside the pixels. Clearing sets pixels to 0, which is then
  // shown in that background.
  EXPECT_EQ(canvas.background(), 63);
}

// ---------------------------------------------------------------------------------------------------------------

TEST(FloodFill, FillsInsideAClosedBorderAndStopsAtIt) {
  Canvas canvas;
  canvas.draw_box(0, 0, 6, 4, 6);
  // The wall stops at row 2, so the fill reaches the right half only through row 3 and must climb
  // back up from there.
  canvas.draw_line(3, 0, 3, 2, 6);
  canvas.set_pixel(1, 3, 12);  // already the fill colour: part of the region
  canvas.set_pixel(5, 1, 9);   // another colour: filled over
  canvas.flood_fill(1, 1, 12, 6);
  EXPECT_EQ(picture(canvas, 0, 0, 8, 6),
            "6666666.\n"
            "6cc6cc6.\n"
            "6cc6cc6.\n"
            "6ccccc6.\n"
            "6666666.\n"
            "........\n");
}

TEST(FloodFill, StartOnTheBorderColourFillsNothing) {
  Canvas canvas;
  canvas.draw_box(0, 0, 4, 4, 22);  // 22 counts as 6
  // The start is on the left side of the box, itself a border pixel. The next call starts off the
  // screen and must also do nothing.
  canvas.flood_fill(0, 2, 12, 6);
  canvas.flood_fill(700, 2, 12, 6);
  EXPECT_EQ(picture(canvas, 0, 0, 6, 2),
            "66666.\n"
            "6...6.\n");
}

TEST(FloodFill, PassesThroughPixelsAlreadyInTheFillColour) {
  Canvas canvas;
  canvas.draw_box(0, 0, 8, 4, 6);
  canvas.draw_line(4, 1, 4, 3, 12);  // a wall of the fill colour inside the region
  // A fill that took its own colour as a sign of finished work would stop at column 4 and leave
  // the right half empty.
  canvas.flood_fill(1, 1, 12, 6);
  EXPECT_EQ(picture(canvas, 0, 0, 9, 5),
            "666666666\n"
            "6ccccccc6\n"
            "6ccccccc6\n"
            "6ccccccc6\n"
            "666666666\n");
}

TEST(FloodFill, DiagonalBorderHoldsAFourConnectedFill) {
  Canvas canvas;
  canvas.draw_line(0, 4, 4, 0, 6);
  // Border pixels that touch only at their corners are tight, because the fill moves up, down,
  // left and right but not diagonally.
  canvas.flood_fill(0, 0, 3, 6);
  EXPECT_EQ(picture(canvas, 0, 0, 6, 6),
            "33336.\n"
            "3336..\n"
            "336...\n"
            "36....\n"
            "6.....\n"
            "......\n");
}

TEST(FloodFill, FillsTheWholeScreenAndALongSerpentine) {
  Canvas canvas;
  // No pixel has the border colour 4, so the edges of the screen are the only limit.
  canvas.flood_fill(320, 240, 9, 4);
  for (const auto value : canvas.pixels()) ASSERT_EQ(value, 9);

  // Walls on every odd column, open alternately at the bottom and the top: one region that winds across the
  // screen, with hundreds of row runs waiting at once.
  const auto gap_row = [](int x) { return (x / 2) % 2 == 0 ? screen_height - 1 : 0; };
  canvas.clear();
  for (int x = 1; x < screen_width; x += 2) {
    canvas.draw_line(x, 0, x, screen_height - 1, 4);
    canvas.erase_pixel(x, gap_row(x));
  }
  canvas.flood_fill(0, 0, 9, 4);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const bool wall = x % 2 == 1 && y != gap_row(x);
      ASSERT_EQ(canvas.pixel(x, y), wall ? 4 : 9) << x << "," << y;
    }
  }
}

// A plain breadth-first search of the region, to compare the scanline fill against.
std::vector<bool> reference_region(const Canvas& canvas, Point seed, std::uint8_t border) {
  std::vector<bool> inside(static_cast<std::size_t>(screen_width * screen_height));
  const auto at = [](int x, int y) { return static_cast<std::size_t>(y * screen_width + x); };
  // A seed on the border gives an empty region, matching a fill that does nothing.
  if (canvas.pixel(seed.x, seed.y) == border) return inside;
  std::queue<Point> queue;
  queue.push(seed);
  // Pixels are marked when queued, not when taken out, so none enters the queue twice.
  inside[at(seed.x, seed.y)] = true;
  while (!queue.empty()) {
    const Point p = queue.front();
    queue.pop();
    for (const Point q : {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1}, Point{p.x, p.y + 1}}) {
      // The screen test must come first: the index of an outside point would name a pixel of
      // another row or lie beyond the vector.
      if (!screen_rect.contains(q.x, q.y) || inside[at(q.x, q.y)] || canvas.pixel(q.x, q.y) == border) continue;
      inside[at(q.x, q.y)] = true;
      queue.push(q);
    }
  }
  return inside;
}

TEST(FloodFill, RandomBitmapsFillExactlyTheBorderedRegion) {
  std::mt19937 random(99);
  std::uniform_int_distribution<int> colour(0, 15);
  std::bernoulli_distribution is_border(0.4);
  const auto canvas = std::make_unique<Canvas>();
  for (int trial = 0; trial < 6; ++trial) {
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        // Values that are not border are 0 to 5, so 6 appears only as border. The fill colour 5 is
        // among them, so the region already contains scattered pixels of it.
        canvas->plot_unchecked(x, y, static_cast<std::uint8_t>(is_border(random) ? 6 : colour(random) % 6));
      }
    }
    // A closed circle around part of the picture, so some seeds sit in a bounded region.
    canvas->draw_circle(320, 240, 60, 6);
    // The seed may itself land on a border pixel; the region is then empty and the picture must
    // stay as it was.
    const Point seed{320 + trial, 240};
    // The copy is taken before the fill, as both the reference search and the expected value of
    // outside pixels need the old picture.
    const Canvas before = *canvas;
    const std::vector<bool> region = reference_region(before, seed, 6);
    canvas->flood_fill(seed.x, seed.y, 5, 6);
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        const bool inside = region[static_cast<std::size_t>(y * screen_width + x)];
        ASSERT_EQ(canvas->pixel(x, y), inside ? 5 : before.pixel(x, y)) << trial << ": " << x << "," << y;
        if (inside) {
          // Every seed is at most 5 pixels from the centre, so a filled pixel 60 or more away
          // would mean the fill leaked through the circle.
          ASSERT_LT(std::hypot(x - 320, y - 240), 60.0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace volt
