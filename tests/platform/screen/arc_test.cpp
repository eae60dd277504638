/*
 * Checks which pixels an arc covers, first on the walk functions, which report offsets from the
 * centre, and then on a Canvas. Most tests gather the offsets of an arc in a set and compare it
 * with a set taken from the full circle of the same radius, so an arc must reuse the circle's own
 * pixels. Angles run counter-clockwise from 3 o'clock while dy grows downwards, which is why the
 * upper half has negative dy. Angles are first reduced to a range that keeps 2π, then turned into
 * a start and a sweep. The canvas tests add rounding, colours, the pen and the radii drawn for
 * negative angles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen/canvas.h"
#include "support/picture.h"
#include "platform/screen/point_walk.h"

namespace volt {
namespace {

using PointSet = std::set<std::pair<int, int>>;
constexpr double pi = std::numbers::pi;

// A set drops the order of the walk and repeated visits, so comparisons made with it concern
// coverage only.
PointSet arc_points(int radius, double start, double end) {
  PointSet points;
  walk_arc(radius, start, end, [&](int dx, int dy) { points.insert({dx, dy}); });
  return points;
}

PointSet circle_points(int radius) {
  PointSet points;
  walk_circle(radius, [&](int dx, int dy) { points.insert({dx, dy}); });
  return points;
}

template <class Keep>
PointSet circle_points_where(int radius, Keep keep) {
  PointSet points;
  for (const auto& [dx, dy] : circle_points(radius)) {
    if (keep(dx, dy)) points.insert({dx, dy});
  }
  return points;
}

using testing::picture;

TEST(ArcWalk, QuartersAreSelectedCounterClockwiseAsSeenOnTheScreen) {
  // Points with |dx| = |dy| satisfy the conditions of both neighbouring quarters, as both ends of
  // an arc belong to it.
  for (const int radius : {3, 14, 20, 45, 100}) {
    // 7π/4 to π/4 runs through 3 o'clock; π/4 to 3π/4 is the upper quarter (y grows downwards).
    EXPECT_EQ(arc_points(radius, 7 * pi / 4, pi / 4),
              circle_points_where(radius, [](int dx, int dy) { return dx >= std::abs(dy); }))
        << radius;
    EXPECT_EQ(arc_points(radius, pi / 4, 3 * pi / 4),
              circle_points_where(radius, [](int dx, int dy) { return -dy >= std::abs(dx); }))
        << radius;
    // The same ends the other way round give the other three quarters.
    EXPECT_EQ(arc_points(radius, pi / 4, 7 * pi / 4),
              circle_points_where(radius, [](int dx, int dy) { return dx <= std::abs(dy); }))
        << radius;
  }
}

TEST(ArcWalk, AxisQuartersIncludeBothEndsAndCoverTheCircle) {
  for (const int radius : {1, 2, 7, 20, 81}) {
    PointSet covered;
    for (int quarter = 0; quarter < 4; ++quarter) {
      const PointSet part = arc_points(radius, quarter * pi / 2, (quarter + 1) * pi / 2);
      // Neighbouring quarters share their end pixel. Testing the ends apart from the union
      // matters, because a quarter that lost its end could be covered by its neighbour.
      const Point first = arc_end_offset(radius, quarter * pi / 2);
      const Point last = arc_end_offset(radius, (quarter + 1) * pi / 2);
      EXPECT_TRUE(part.count({first.x, first.y})) << radius << " quarter " << quarter;
      EXPECT_TRUE(part.count({last.x, last.y})) << radius << " quarter " << quarter;
      covered.insert(part.begin(), part.end());
    }
    EXPECT_EQ(covered, circle_points(radius)) << radius;
  }
}

TEST(ArcWalk, RandomArcsLieOnTheCircleOfTheirRadius) {
  std::mt19937 random(314);
  std::uniform_int_distribution<int> radius_of(0, 150);
  std::uniform_real_distribution<double> angle_of(0.0, 2 * pi);
  for (int trial = 0; trial < 300; ++trial) {
    const int radius = radius_of(random);
    const PointSet circle = circle_points(radius);
    // The two angles are independent, so the end may lie below the start and the arc then runs on
    // through 3 o'clock.
    const PointSet arc = arc_points(radius, angle_of(random), angle_of(random));
    ASSERT_FALSE(arc.empty());
    for (const auto& point : arc) ASSERT_TRUE(circle.count(point)) << radius;
  }
}

TEST(ArcWalk, EndsOnOnePixelDrawThatPixelOrTheFullCircle) {
  const int radius = 30;
  // 0 to 2π: one pixel, but the whole way round.
  EXPECT_EQ(arc_points(radius, 0, 2 * pi), circle_points(radius));
  // Both ends round to (16, -25), since 30 cos 1 = 16.2 and 30 sin 1 = 25.2. The length of the
  // sweep decides: nearly 2π here gives the circle, 1e-4 on the next line gives one pixel.
  EXPECT_EQ(arc_points(radius, 1.0, 1.0 - 1e-4), circle_points(radius));
  EXPECT_EQ(arc_points(radius, 1.0, 1.0 + 1e-4), (PointSet{{16, -25}}));
  EXPECT_EQ(arc_points(radius, 0, 0), (PointSet{{30, 0}}));
  EXPECT_EQ(arc_points(radius, 2 * pi, 2 * pi), (PointSet{{30, 0}}));
  EXPECT_EQ(arc_points(0, 0.5, 2.0), (PointSet{{0, 0}}));
}

// No circle point lies between 0.25 and 0.33, so choosing by angle alone would draw nothing. The
// ends round to (5, -1) and (5, -2), as 5 sin 0.25 = 1.24 and 5 sin 0.33 = 1.62.
TEST(ArcWalk, ArcBetweenTwoCirclePointsDrawsThePointsNearestItsEnds) {
  // Radius 5 has circle points at 0.197 and 0.381 rad (up from 3 o'clock); the ends round to different pixels.
  EXPECT_EQ(arc_points(5, 0.25, 0.33), (PointSet{{5, -1}, {5, -2}}));
  EXPECT_EQ(arc_points(5, 0.25, 0.30), (PointSet{{5, -1}}));  // one end pixel, a short way: one point
}

TEST(ArcWalk, AnglesBeyondTwoPiAreReduced) {
  const int radius = 25;
  EXPECT_EQ(arc_points(radius, 2 * pi + pi / 4, 2 * pi + 3 * pi / 4), arc_points(radius, pi / 4, 3 * pi / 4));
  EXPECT_EQ(arc_points(radius, 3 * pi / 2, 4 * pi), arc_points(radius, 3 * pi / 2, 2 * pi));
  EXPECT_EQ(arc_points(radius, 0, 4 * pi), circle_points(radius));
  // An end of 0 and an end of 2π are the same direction, and from a start of 3π/2 they give the
  // same sweep. From a start of 0 they differ: one pixel against the circle.
  EXPECT_EQ(arc_points(radius, 3 * pi / 2, 0), arc_points(radius, 3 * pi / 2, 2 * pi));
}

// The arc walk decides most points without trigonometry; every answer must be on_sweep's, also for the ends
// pages compute their own way (the program's float pi, quarter turns, octant diagonals) and for random arcs.
TEST(ArcSweep, AnswersAsOnSweepForEveryCirclePoint) {
  // As a float this is slightly larger than π, so its multiples fall just beside the exact quarter
  // turns, where a shortcut is most likely to disagree.
  const float program_pi = 3.1415927f;
  std::vector<double> ends = {0, pi / 4, pi / 2, 3 * pi / 4, pi, 1.5 * pi, 2 * pi, 1e-7, 2 * pi - 1e-7,
                              program_pi / 4, 3 * program_pi / 4, 2 * program_pi, program_pi / 2 + 1e-9};
  std::mt19937 random(11);
  std::uniform_real_distribution<double> angle(0, 2 * pi);
  for (int i = 0; i < 40; ++i) ends.push_back(angle(random));
  int checked = 0;
  for (const int radius : {1, 2, 7, 32, 81, 150, 311}) {
    for (const double a : ends) {
      for (const double b : ends) {
        // Both sides get the same reduced start and the same sweep, so a difference can only come
        // from the membership test.
        const double start = reduce_arc_angle(a);
        const double sweep = arc_sweep(start, reduce_arc_angle(b));
        const ArcSweep arc(start, sweep);
        walk_circle(radius, [&](int dx, int dy) {
          ++checked;
          // A failed ASSERT leaves only the lambda, so the walk goes on to the next point.
          ASSERT_EQ(arc.contains(dx, dy), on_sweep(dx, dy, start, sweep))
              << "radius " << radius << " start " << start << " sweep " << sweep << " at " << dx << "," << dy;
        });
      }
    }
  }
  EXPECT_GT(checked, 1000000);
}

TEST(ArcAngle, ReductionKeepsTwoPiAndDropsTheSign) {
  // The sign goes before the reduction: -3π becomes 3π and then π. 4π must give 2π and not 0, or a
  // full turn would shrink to a point; NaN and infinity give 0.
  const std::pair<double, double> cases[] = {
      {0.0, 0.0}, {pi, pi}, {2 * pi, 2 * pi}, {-pi / 2, pi / 2}, {5 * pi / 2, pi / 2}, {4 * pi, 2 * pi},
      {-3 * pi, pi}, {NAN, 0.0}, {INFINITY, 0.0}};
  for (const auto& [angle, expected] : cases) EXPECT_NEAR(reduce_arc_angle(angle), expected, 1e-12) << angle;
}

TEST(CanvasArc, ArcIsDrawnOnTheSamePixelsAsItsCircle) {
  Canvas circle;
  circle.draw_circle(90, 360, 45, 15);
  Canvas arc;
  arc.draw_arc(90, 360, 45, 15, pi / 4, 3 * pi / 4);
  int drawn = 0;
  for (int y = 300; y < 420; ++y) {
    for (int x = 30; x < 150; ++x) {
      if (arc.pixel(x, y) == 0) continue;
      ++drawn;
      EXPECT_EQ(circle.pixel(x, y), 15) << x << "," << y;
      // The quarter ends at the diagonal, 45 sin(π/4) = 31.8 rows above the centre, so no pixel
      // may lie lower than 31 rows above it.
      EXPECT_LE(y, 360 - 31) << x;
    }
  }
  EXPECT_GT(drawn, 50);
}

TEST(CanvasArc, NegativeAnglesAlsoDrawTheirRadius) {
  Canvas canvas;
  // Both ends are negative, so they count as π/2 and π and each is joined to the centre by a
  // radius.
  canvas.draw_arc(3, 3, 3, 15, -pi / 2, -pi);
  canvas.draw_arc(10, 3, 3, 12, pi, -3 * pi / 2);  // the lower-left quarter with the radius to 6 o'clock
  EXPECT_EQ(picture(canvas, 0, 0, 14, 7),
            "..ff..........\n"
            ".f.f..........\n"
            "f..f..........\n"
            "ffff...c..c...\n"
            ".......c..c...\n"
            "........c.c...\n"
            ".........cc...\n");
  EXPECT_EQ(canvas.pen(), (Point{10, 3}));
}

TEST(CanvasArc, RealArgumentsRoundAndColoursCountModuloSixteen) {
  Canvas canvas;
  // All three ties go to the even neighbour, and 18 modulo 16 is 2.
  canvas.draw_arc(4.5, 3.5, 2.5, 18, 0, pi / 2);  // centre (4, 4), radius 2, colour 2
  EXPECT_EQ(picture(canvas, 2, 1, 6, 4),
            "......\n"
            "..22..\n"
            "....2.\n"
            "....2.\n");
}

}  // namespace
}  // namespace volt
