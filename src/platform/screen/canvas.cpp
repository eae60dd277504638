#include "platform/screen/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/screen/point_walk.h"

namespace volt {

namespace {

// Whether the line style draws the point with this index (never negative): bit 15 first, repeating every 16
// points.
bool style_draws(std::uint16_t style, int index) { return ((style >> (15 - (index & 15))) & 1u) != 0; }

// A horizontal or vertical line, planned and clipped: its points are the start moved along the major axis, one
// step at a time, so they are plotted as a run without the walk's bookkeeping.
void plot_straight_line(Canvas& canvas, const LinePlan& plan, std::uint8_t value, std::uint16_t style) {
  const int dx = plan.x_major ? 1 : 0;
  const int dy = plan.x_major ? 0 : 1;
  const int first = static_cast<int>(plan.first);
  const int last = static_cast<int>(plan.last);
  if (style == solid_line) {
    for (int k = first; k <= last; ++k) canvas.plot_unchecked(plan.start.x + k * dx, plan.start.y + k * dy, value);
    return;
  }
  // A styled line, one bit of the style at a time: the steps that bit draws are sixteen apart, so the steps
  // whose bit is clear (half of a dotted line) cost nothing.
  const int length = static_cast<int>(plan.major_length);
  for (int bit = 0; bit < 16; ++bit) {
    if (!style_draws(style, bit)) continue;
    // The steps k whose point index (k, or length - k on a reversed walk) is bit modulo 16.
    const int residue = plan.reversed ? (length - bit) & 15 : bit;
    for (int k = first + ((residue - first) & 15); k <= last; k += 16) {
      canvas.plot_unchecked(plan.start.x + k * dx, plan.start.y + k * dy, value);
    }
  }
}

// Plots a line; the walk clips it, and points whose style bit is clear keep their colour. Pages draw many long
// straight and solid lines (frames, grids, curves drawn as columns), so those skip the general walk.
void plot_line(Canvas& canvas, Point from, Point to, std::uint8_t value, std::uint16_t style) {
  const LinePlan plan = plan_line(from, to, screen_rect);
  if (plan.first > plan.last) return;
  if (plan.minor_length == 0) {
    plot_straight_line(canvas, plan, value, style);
    return;
  }
  if (style == solid_line) {
    walk_line(plan, [&](int x, int y, int) { canvas.plot_unchecked(x, y, value); });
    return;
  }
  walk_line(plan, [&](int x, int y, int index) {
    if (style_draws(style, index)) canvas.plot_unchecked(x, y, value);
  });
}

// Fills the rectangle from (left, top) to (right, bottom), both included, clipped to the screen.
void plot_rect(Canvas& canvas, int left, int top, int right, int bottom, std::uint8_t value) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, screen_width - 1);
  bottom = std::min(bottom, screen_height - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) canvas.plot_unchecked(x, y, value);
  }
}

// One fill runs at a time on this single thread, so all canvases share one scratch space.
FloodScratch& flood_scratch() {
  static FloodScratch scratch;
  return scratch;
}

// The program has one thread; the count only ever grows.
std::uint64_t unusable_number_count = 0;

}  // namespace

std::uint64_t unusable_drawing_numbers() { return unusable_number_count; }

void watch_drawing_number(double value) {
  constexpr double int_limit = 2147483647.0;
  if (!(std::fabs(value) <= int_limit)) ++unusable_number_count;
}

int far_coordinate_of(double value) {
  watch_drawing_number(value);
  return static_cast<int>(value < 0 ? -far_coordinate : far_coordinate);
}

Canvas::Canvas() = default;

std::uint8_t Canvas::pixel(int x, int y) const {
  if (!screen_rect.contains(x, y)) return 0;
  return pixels_[static_cast<std::size_t>(y * screen_width + x)];
}

void Canvas::clear() {
  pixels_.fill(0);
  pen_ = {screen_width / 2, screen_height / 2};
}

void Canvas::draw_line(double x1, double y1, double x2, double y2, int colour, std::uint16_t style) {
  const Point from = round_point(x1, y1);
  const Point to = round_point(x2, y2);
  pen_ = to;
  plot_line(*this, from, to, pixel_colour(colour), style);
}

void Canvas::draw_box(double x1, double y1, double x2, double y2, int colour) {
  const Point a = round_point(x1, y1);
  const Point b = round_point(x2, y2);
  pen_ = b;
  const int left = std::min(a.x, b.x);
  const int right = std::max(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int bottom = std::max(a.y, b.y);
  if (right < 0 || left >= screen_width || bottom < 0 || top >= screen_height) return;
  const std::uint8_t value = pixel_colour(colour);
  plot_rect(*this, left, top, right, top, value);
  plot_rect(*this, left, bottom, right, bottom, value);
  plot_rect(*this, left, top, left, bottom, value);
  plot_rect(*this, right, top, right, bottom, value);
}

void Canvas::fill_box(double x1, double y1, double x2, double y2, int colour) {
  const Point a = round_point(x1, y1);
  const Point b = round_point(x2, y2);
  pen_ = b;
  plot_rect(*this, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
            pixel_colour(colour));
}

void Canvas::draw_circle(double x, double y, double r, int colour) {
  const Point centre = round_point(x, y);
  const int radius = round_coord(r);
  pen_ = centre;
  if (!circle_meets(screen_rect, centre, radius)) return;
  const std::uint8_t value = pixel_colour(colour);
  walk_circle(radius, [&](int dx, int dy) { plot(centre.x + dx, centre.y + dy, value); });
}

void Canvas::draw_arc(double x, double y, double r, int colour, double start, double end) {
  const Point centre = round_point(x, y);
  const int radius = round_coord(r);
  pen_ = centre;
  watch_drawing_number(start);
  watch_drawing_number(end);
  if (radius < 0) return;
  const std::uint8_t value = pixel_colour(colour);
  if (circle_meets(screen_rect, centre, radius)) {
    walk_arc(radius, start, end, [&](int dx, int dy) { plot(centre.x + dx, centre.y + dy, value); });
  }
  // A negative angle also draws the radius to that end of the arc.
  for (const double angle : {start, end}) {
    if (angle < 0.0) {
      const Point offset = arc_end_offset(radius, reduce_arc_angle(angle));
      plot_line(*this, centre, {centre.x + offset.x, centre.y + offset.y}, value, solid_line);
    }
  }
}

void Canvas::flood_fill(double x, double y, int fill, int border) {
  const Point seed = round_point(x, y);
  pen_ = seed;
  if (!screen_rect.contains(seed.x, seed.y)) return;
  const std::uint8_t fill_value = pixel_colour(fill);
  const std::uint8_t border_value = pixel_colour(border);
  walk_flood(
      seed, [&](int px, int py) { return pixels_[static_cast<std::size_t>(py * screen_width + px)] == border_value; },
      [&](int px, int py) { plot_unchecked(px, py, fill_value); }, flood_scratch());
}

}  // namespace volt
