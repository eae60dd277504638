#pragma once
// The point sets of the drawing primitives, walked apart from plotting. A line, a circle, an arc and a flood-fill
// region each visit their points through one routine here; the canvas only decides what a visited point becomes,
// and the tests check the point sets through the same routines.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/screen/canvas.h"

namespace volt {

constexpr double exact_two_pi = 2.0 * std::numbers::pi;

// An inclusive rectangle of pixel positions that a walk is limited to.
struct ClipRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

constexpr ClipRect screen_rect{0, 0, screen_width - 1, screen_height - 1};

// ----------------------------------------------------------------------------------------------------------------
// Lines

// How a line is walked. The walk always runs with the major coordinate growing, whichever end was given first,
// so a line drawn either way covers the same pixels; `reversed` says the walk starts at the second end.
// Step k of the walk lies k along the major axis and round(k * minor_length / major_length) across, ties away
// from the walk's start.
struct LinePlan {
  Point start;
  bool x_major = true;
  int minor_sign = 1;
  std::int64_t major_length = 0;
  std::int64_t minor_length = 0;
  bool reversed = false;
  // The steps whose points lie inside the clip rectangle; first > last when none does.
  std::int64_t first = 0;
  std::int64_t last = -1;
};

// Works out the walk of the line and, without walking it, the steps that lie inside `clip`, so a line far
// outside the screen costs nothing.
LinePlan plan_line(Point from, Point to, const ClipRect& clip);

// Calls visit(x, y, index) for every point of the planned line that lies in the plan's clip rectangle. The index
// counts the points from the line's first end, so a line style keeps its phase however much is clipped.
template <class Visit>
void walk_line(const LinePlan& plan, Visit&& visit) {
  if (plan.first > plan.last) return;
  const std::int64_t two_major = 2 * plan.major_length;
  if (two_major == 0) {
    visit(plan.start.x, plan.start.y, 0);
    return;
  }
  // Bresenham's decision term, entered directly at the first visible step: across = (2 k minor + major) / 2 major.
  const std::int64_t numerator = 2 * plan.first * plan.minor_length + plan.major_length;
  std::int64_t across = numerator / two_major;
  std::int64_t remainder = numerator % two_major;
  for (std::int64_t k = plan.first; k <= plan.last; ++k) {
    const int along = static_cast<int>(k);
    const int side = plan.minor_sign * static_cast<int>(across);
    const int x = plan.start.x + (plan.x_major ? along : side);
    const int y = plan.start.y + (plan.x_major ? side : along);
    visit(x, y, static_cast<int>(plan.reversed ? plan.major_length - k : k));
    remainder += 2 * plan.minor_length;
    if (remainder >= two_major) {
      remainder -= two_major;
      ++across;
    }
  }
}

// The same for the line from `from` to `to` (both ends included), clipped to `clip`.
template <class Visit>
void walk_line(Point from, Point to, const ClipRect& clip, Visit&& visit) {
  walk_line(plan_line(from, to, clip), visit);
}

// ----------------------------------------------------------------------------------------------------------------
// Circles and arcs

// Visits the images of the octant point (x, y), 0 <= x <= y, each distinct point once.
template <class Visit>
void visit_octant_images(int x, int y, Visit& visit) {
  if (y == 0) {
    visit(0, 0);
    return;
  }
  if (x == 0) {
    visit(0, y);
    visit(0, -y);
    visit(y, 0);
    visit(-y, 0);
    return;
  }
  visit(x, y);
  visit(-x, y);
  visit(x, -y);
  visit(-x, -y);
  if (x == y) return;
  visit(y, x);
  visit(-y, x);
  visit(y, -x);
  visit(-y, -x);
}

// Calls visit(dx, dy) once for every point of the midpoint circle of `radius` about the origin. Radius 0 is the
// origin alone; a negative radius has no points.
template <class Visit>
void walk_circle(int radius, Visit&& visit) {
  if (radius < 0) return;
  int x = 0;
  int y = radius;
  int decision = 1 - radius;
  while (x <= y) {
    visit_octant_images(x, y, visit);
    if (decision < 0) {
      decision += 2 * x + 3;
    } else {
      decision += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

// Whether any point of the circle can lie inside `clip`: false when its bounding box misses the rectangle or
// the whole rectangle lies inside the ring.
bool circle_meets(const ClipRect& clip, Point centre, int radius);

// An arc angle as drawn: its absolute value, reduced into 0 ... 2π. A positive multiple of 2π stays 2π, so an
// arc from 0 to 2π (or to 4π) remains the full circle. Non-finite angles count as 0.
double reduce_arc_angle(double angle);
// The counter-clockwise angular distance from `start` to `end`, both reduced: 0 ... 2π.
double arc_sweep(double start, double end);
// The end point of an arc at `angle` relative to its centre, (r cos a, −r sin a) rounded: y grows downwards.
Point arc_end_offset(int radius, double angle);
// Whether the circle point (dx, dy) lies on the counter-clockwise sweep from `start`, both ends included.
bool on_sweep(int dx, int dy, double start, double sweep);

// on_sweep for the many points of one arc, with the same answers at a fraction of the cost. A point inside an
// octant that the arc covers whole or misses is decided by its octant alone; the others by the sides of the
// arc's two end rays they lie on (two cross products, no trigonometry); on_sweep itself decides only the points
// so near an end ray, or the line through it, that rounding could tell them apart.
class ArcSweep {
 public:
  ArcSweep(double start, double sweep);
  bool contains(int dx, int dy) const {
    const int y = -dy;
    // Points on an axis or a diagonal belong to two octants: the end rays decide them.
    if (dx != 0 && y != 0 && dx != y && dx != -y) {
      const Cover cover = octants_[static_cast<std::size_t>(octant_of(dx, y))];
      if (cover != Cover::partly) return cover == Cover::whole;
    }
    return contains_by_end_rays(dx, dy);
  }

 private:
  enum class Cover : std::uint8_t { partly, whole, none };
  // The octant (0 ... 7, counter-clockwise from the positive x axis) of a point on no axis and no diagonal, y
  // growing upwards.
  static int octant_of(int x, int y) {
    if (y > 0) return x > 0 ? (x > y ? 0 : 1) : (y > -x ? 2 : 3);
    return x < 0 ? (-x > -y ? 4 : 5) : (-y > x ? 6 : 7);
  }
  bool contains_by_end_rays(int dx, int dy) const;

  std::array<Cover, 8> octants_{};
  double start_;
  double sweep_;
  // Unit vectors along the end rays (y upwards), and whether the sweep is more than half a turn.
  double start_x_ = 0, start_y_ = 0, end_x_ = 0, end_y_ = 0;
  bool wide_ = false;
  // Sweeps of almost nothing or almost a full turn: on_sweep decides every point.
  bool exact_only_ = false;
};

// The point of the midpoint circle of `radius` whose angle is nearest to `angle`.
Point nearest_circle_point(int radius, double angle);

// Calls visit(dx, dy) for the points of the midpoint circle of `radius` that lie on the arc from `start_angle`
// counter-clockwise to `end_angle` (radians, taken through reduce_arc_angle), so an arc covers exactly pixels of
// the circle of its radius. When both ends fall on the same pixel, an angular distance below π is one pixel (the
// circle point nearest the start) and a larger one the full circle. An arc too short to pass any circle point
// draws the points nearest its ends.
template <class Visit>
void walk_arc(int radius, double start_angle, double end_angle, Visit&& visit) {
  if (radius < 0) return;
  const double start = reduce_arc_angle(start_angle);
  const double end = reduce_arc_angle(end_angle);
  const double sweep = arc_sweep(start, end);
  const bool same_pixel = arc_end_offset(radius, start) == arc_end_offset(radius, end);
  if (same_pixel && sweep >= std::numbers::pi) {
    walk_circle(radius, visit);
    return;
  }
  int visited = 0;
  if (!same_pixel) {
    const ArcSweep arc(start, sweep);
    walk_circle(radius, [&](int dx, int dy) {
      if (!arc.contains(dx, dy)) return;
      visit(dx, dy);
      ++visited;
    });
  }
  if (visited > 0) return;
  const Point first = nearest_circle_point(radius, start);
  visit(first.x, first.y);
  if (same_pixel) return;
  const Point last = nearest_circle_point(radius, end);
  if (last != first) visit(last.x, last.y);
}

// ----------------------------------------------------------------------------------------------------------------
// Flood fill

// Working memory of a flood fill, reused from fill to fill so that filling allocates nothing per pixel: which
// pixels the fill has reached (a mark, not a colour test, so pixels already in the fill colour cannot make it
// stop or loop), and the row spans whose neighbours are still to be looked at. Spans on one row are separated
// by border pixels, and each is listed once, so the list never holds more than half a screen of them.
class FloodScratch {
 public:
  struct Span {
    std::int16_t y;
    std::int16_t left;
    std::int16_t right;
  };

  // Room for the most spans a fill can ever claim, one for every other pixel of a row: no fill allocates, and
  // the pages of the room that no fill reaches are never touched.
  FloodScratch() { pending_.reserve(static_cast<std::size_t>(screen_width / 2 * screen_height)); }

  // Only the rows the last fill reached are cleared: a fill of a small region costs little however large the
  // screen.
  void restart() {
    if (first_row_ <= last_row_) {
      std::fill(reached_.begin() + first_row_ * words_per_row, reached_.begin() + (last_row_ + 1) * words_per_row,
                std::uint64_t{0});
    }
    first_row_ = screen_height;
    last_row_ = -1;
    pending_.clear();
  }
  bool reached(int x, int y) const { return (reached_[word(x, y)] >> (static_cast<unsigned>(x) & 63u) & 1u) != 0; }
  void mark(int x, int y) {
    reached_[word(x, y)] |= std::uint64_t{1} << (static_cast<unsigned>(x) & 63u);
    first_row_ = std::min(first_row_, y);
    last_row_ = std::max(last_row_, y);
  }
  void push(int y, int left, int right) {
    pending_.push_back(
        {static_cast<std::int16_t>(y), static_cast<std::int16_t>(left), static_cast<std::int16_t>(right)});
  }
  bool has_pending() const { return !pending_.empty(); }
  Span pop() {
    const Span span = pending_.back();
    pending_.pop_back();
    return span;
  }

 private:
  static constexpr int words_per_row = screen_width / 64;
  static_assert(screen_width % 64 == 0, "a row of marks is whole words");
  static std::size_t word(int x, int y) {
    return static_cast<std::size_t>(y * words_per_row) + static_cast<unsigned>(x) / 64;
  }

  std::array<std::uint64_t, static_cast<std::size_t>(words_per_row * screen_height)> reached_{};
  int first_row_ = 0;
  int last_row_ = screen_height - 1;
  std::vector<Span> pending_;
};

// Calls visit(x, y) once for every pixel of the 4-connected screen region around `seed` in which
// is_border(x, y) is false; nothing when the seed is off the screen or a border pixel itself. A scanline fill:
// each row run is claimed whole, then the rows above and below it are searched for runs not yet reached.
// visit may recolour the pixel it is given: is_border is asked only about pixels not yet reached.
template <class IsBorder, class Visit>
void walk_flood(Point seed, IsBorder&& is_border, Visit&& visit, FloodScratch& scratch) {
  if (!screen_rect.contains(seed.x, seed.y) || is_border(seed.x, seed.y)) return;
  scratch.restart();
  const auto open = [&](int x, int y) { return !scratch.reached(x, y) && !is_border(x, y); };
  // Claims the run of open pixels through (x, y); returns its right end.
  const auto claim_run = [&](int x, int y) {
    int left = x;
    while (left > 0 && open(left - 1, y)) --left;
    int right = x;
    while (right < screen_width - 1 && open(right + 1, y)) ++right;
    for (int i = left; i <= right; ++i) {
      scratch.mark(i, y);
      visit(i, y);
    }
    scratch.push(y, left, right);
    return right;
  };
  claim_run(seed.x, seed.y);
  while (scratch.has_pending()) {
    const FloodScratch::Span span = scratch.pop();
    for (const int y : {span.y - 1, span.y + 1}) {
      if (y < 0 || y >= screen_height) continue;
      for (int x = span.left; x <= span.right; ++x) {
        if (open(x, y)) x = claim_run(x, y);
      }
    }
  }
}

}  // namespace volt
