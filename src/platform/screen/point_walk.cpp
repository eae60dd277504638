#include "platform/screen/point_walk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace volt {

namespace {

// Angles of circle points are compared with a little slack: a page's π/2 or 3π/2, computed its own way, may
// differ from atan2's by a rounding step, and neighbouring circle points are never this close in angle.
constexpr double angle_tolerance = 1e-9;

std::int64_t floor_div(std::int64_t numerator, std::int64_t denominator) {
  const std::int64_t quotient = numerator / denominator;
  const bool inexact = quotient * denominator != numerator;
  return inexact && ((numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

std::int64_t ceil_div(std::int64_t numerator, std::int64_t denominator) { return -floor_div(-numerator, denominator); }

// A point whose distance from an end ray's line is more than this share of its distance from the centre lies more
// than this many radians from the ray (and from its opposite) in angle: far beyond any rounding of the cross
// products or of atan2, and beyond on_sweep's own tolerance. Octants are widened by as much before the arc is
// found to cover or miss them.
constexpr double ray_margin = 1e-6;
// Sweeps closer than this to nothing or to a full turn would leave every octant partly covered: on_sweep decides
// all their points.
constexpr double shortest_fast_sweep = 1e-5;

}  // namespace

LinePlan plan_line(Point from, Point to, const ClipRect& clip) {
  LinePlan plan;
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  plan.x_major = std::llabs(dx) >= std::llabs(dy);
  plan.reversed = (plan.x_major ? dx : dy) < 0;
  plan.start = plan.reversed ? to : from;
  const Point end = plan.reversed ? from : to;

  const std::int64_t major_start = plan.x_major ? plan.start.x : plan.start.y;
  const std::int64_t minor_start = plan.x_major ? plan.start.y : plan.start.x;
  const std::int64_t minor_end = plan.x_major ? end.y : end.x;
  plan.major_length = plan.x_major ? std::llabs(dx) : std::llabs(dy);
  plan.minor_length = std::llabs(minor_end - minor_start);
  plan.minor_sign = minor_end < minor_start ? -1 : 1;

  // Steps whose major coordinate is inside the rectangle.
  const std::int64_t major_low = plan.x_major ? clip.left : clip.top;
  const std::int64_t major_high = plan.x_major ? clip.right : clip.bottom;
  std::int64_t first = std::max<std::int64_t>(0, major_low - major_start);
  std::int64_t last = std::min<std::int64_t>(plan.major_length, major_high - major_start);

  // Offsets across that are inside the rectangle, then the steps whose offset reaches them. With
  // across(k) = floor((2 k minor + major) / (2 major)): across(k) >= a exactly when k >= (2a − 1) major / (2 minor),
  // and across(k) <= b exactly when k < (2b + 1) major / (2 minor).
  const std::int64_t minor_low = plan.x_major ? clip.top : clip.left;
  const std::int64_t minor_high = plan.x_major ? clip.bottom : clip.right;
  const std::int64_t across_low = plan.minor_sign > 0 ? minor_low - minor_start : minor_start - minor_high;
  const std::int64_t across_high = plan.minor_sign > 0 ? minor_high - minor_start : minor_start - minor_low;
  if (plan.minor_length == 0) {
    if (across_low > 0 || across_high < 0) last = first - 1;
  } else {
    const std::int64_t two_minor = 2 * plan.minor_length;
    first = std::max(first, ceil_div((2 * across_low - 1) * plan.major_length, two_minor));
    last = std::min(last, ceil_div((2 * across_high + 1) * plan.major_length, two_minor) - 1);
  }
  plan.first = first;
  plan.last = last;
  return plan;
}

bool circle_meets(const ClipRect& clip, Point centre, int radius) {
  if (radius < 0) return false;
  const std::int64_t x = centre.x;
  const std::int64_t y = centre.y;
  if (x + radius < clip.left || x - radius > clip.right || y + radius < clip.top || y - radius > clip.bottom) {
    return false;
  }
  // Every point of a midpoint circle lies less than one pixel from the true circle, so a rectangle whose
  // farthest corner is nearer the centre than radius − 1 sits inside the ring and sees nothing.
  const double far_dx = static_cast<double>(std::max(std::llabs(clip.left - x), std::llabs(clip.right - x)));
  const double far_dy = static_cast<double>(std::max(std::llabs(clip.top - y), std::llabs(clip.bottom - y)));
  return std::hypot(far_dx, far_dy) >= radius - 1.0;
}

double reduce_arc_angle(double angle) {
  if (!std::isfinite(angle)) return 0.0;
  double reduced = std::fabs(angle);
  if (reduced > exact_two_pi) {
    reduced = std::fmod(reduced, exact_two_pi);
    if (reduced < angle_tolerance) reduced = exact_two_pi;
  }
  return reduced;
}

double arc_sweep(double start, double end) {
  const double sweep = end - start;
  return sweep < 0.0 ? sweep + exact_two_pi : sweep;
}

Point arc_end_offset(int radius, double angle) {
  return {round_coord(radius * std::cos(angle)), round_coord(-radius * std::sin(angle))};
}

Point nearest_circle_point(int radius, double angle) {
  Point nearest;
  double nearest_distance = exact_two_pi;
  walk_circle(radius, [&](int dx, int dy) {
    const double distance =
        std::fabs(std::remainder(std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) - angle, exact_two_pi));
    if (distance < nearest_distance) {
      nearest_distance = distance;
      nearest = {dx, dy};
    }
  });
  return nearest;
}

bool on_sweep(int dx, int dy, double start, double sweep) {
  double angle = std::atan2(-static_cast<double>(dy), static_cast<double>(dx));
  if (angle < 0.0) angle += exact_two_pi;
  double offset = angle - start;
  if (offset < 0.0) offset += exact_two_pi;
  return offset <= sweep + angle_tolerance || offset >= exact_two_pi - angle_tolerance;
}

ArcSweep::ArcSweep(double start, double sweep) : start_(start), sweep_(sweep) {
  exact_only_ = !(sweep > shortest_fast_sweep && sweep < exact_two_pi - shortest_fast_sweep);
  if (exact_only_) return;  // every octant stays partly covered
  start_x_ = std::cos(start);
  start_y_ = std::sin(start);
  end_x_ = std::cos(start + sweep);
  end_y_ = std::sin(start + sweep);
  wide_ = sweep > std::numbers::pi;
  // Each octant widened by the margin: covered whole when the sweep holds it, not at all when the two do not
  // meet. Angles are counted from the start, 0 ... 2π (start lies in 0 ... 2π, the widened ends just outside).
  const auto from_start = [start](double angle) {
    double offset = angle - start;
    while (offset < 0) offset += exact_two_pi;
    while (offset >= exact_two_pi) offset -= exact_two_pi;
    return offset;
  };
  for (std::size_t k = 0; k < octants_.size(); ++k) {
    const double low = from_start(static_cast<double>(k) * exact_two_pi / 8 - ray_margin);
    const double high = from_start(static_cast<double>(k + 1) * exact_two_pi / 8 + ray_margin);
    if (low > high) continue;  // the widened octant holds the start of the sweep
    if (high <= sweep) octants_[k] = Cover::whole;
    if (low > sweep) octants_[k] = Cover::none;
  }
}

bool ArcSweep::contains_by_end_rays(int dx, int dy) const {
  if (exact_only_ || (dx == 0 && dy == 0)) return on_sweep(dx, dy, start_, sweep_);
  const double x = dx;
  const double y = -static_cast<double>(dy);
  // Positive: the point lies counter-clockwise of the ray, less than half a turn on.
  const double after_start = start_x_ * y - start_y_ * x;
  const double after_end = end_x_ * y - end_y_ * x;
  const double margin = ray_margin * (std::fabs(x) + std::fabs(y));
  if (std::fabs(after_start) <= margin || std::fabs(after_end) <= margin) return on_sweep(dx, dy, start_, sweep_);
  // Within half a turn the arc is what lies after its start and before its end; a wider arc is all but what
  // lies before its start and after its end.
  if (!wide_) return after_start > 0 && after_end < 0;
  return !(after_start < 0 && after_end > 0);
}

}  // namespace volt
