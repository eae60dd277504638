#pragma once
// The point sets of the drawing primitives, walked apart from plotting. A line, a circle, an arc and a flood-fill
// region each visit their points through one routine here; the canvas only decides what a visited point becomes,
// and the tests check the point sets through the same routines.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/screen/canvas.h"

namespace volt {

constexpr double two_pi = 2.0 * std::numbers::pi;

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

// Calls visit(x, y, index) for every point of the line from `from` to `to` (both ends included) that lies in
// `clip`. The index counts the points from `from`, so a line style keeps its phase however much is clipped.
template <class Visit>
void walk_line(Point from, Point to, const ClipRect& clip, Visit&& visit) {
  const LinePlan plan = plan_line(from, to, clip);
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
    walk_circle(radius, [&](int dx, int dy) {
      if (!on_sweep(dx, dy, start, sweep)) return;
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
// by border pixels, so the list never holds more than about half a screen of them.
class FloodScratch {
 public:
  struct Span {
    std::int16_t y;
    std::int16_t left;
    std::int16_t right;
  };

  void restart() {
    reached_.reset();
    pending_.clear();
  }
  bool reached(int x, int y) const { return reached_[index(x, y)]; }
  void mark(int x, int y) { reached_.set(index(x, y)); }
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
  static std::size_t index(int x, int y) { return static_cast<std::size_t>(y * screen_width + x); }

  std::bitset<static_cast<std::size_t>(screen_width * screen_height)> reached_;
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
