#pragma once
// The 640 x 480, 16-colour picture and every drawing primitive on it. The canvas knows nothing of keys or
// time: the Platform facade calls these and runs its event check after each one.

#include <array>
#include <cstdint>
#include <type_traits>

namespace volt {

constexpr int screen_width = 640;
constexpr int screen_height = 480;

// A pixel: where a drawing lands once its coordinates are rounded.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Where a drawing call aims: x to the right, then y downwards, as real numbers that the drawing rounds. Written
// {x, y} at the call, from ints, floats or doubles alike (a constructor rather than an aggregate, since braces
// would refuse an int variable as a narrowing to double).
struct Position {
  double x = 0;
  double y = 0;

  constexpr Position() = default;
  template <typename X, typename Y>
    requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>
  constexpr Position(X x_, Y y_) : x(static_cast<double>(x_)), y(static_cast<double>(y_)) {}

  friend bool operator==(const Position&, const Position&) = default;
};

// Coordinates are kept within this distance of the origin: far enough outside the screen that clipping removes
// them, near enough that sums and products of coordinates stay well inside the integer range.
constexpr double far_coordinate = 1'000'000.0;

// How many numbers reached a drawing as NaN, infinity or beyond the int range since the program started. Such
// a number is drawn safely (clipped away), but a page should never produce one, so the reliability tests read
// this count. Only the rare far-off branch of the conversions touches it.
std::uint64_t unusable_drawing_numbers();
// Counts the number when it is NaN, infinite or beyond the int range.
void watch_drawing_number(double value);
// A coordinate beyond the far range, or NaN: counted when unusable, then brought to the far range.
int far_coordinate_of(double value);

// Rounds a real coordinate, length or angle the way every drawing operation does: nearest, ties to even.
// Values far outside the screen (and NaN) become a large number that clipping removes, never undefined behaviour.
inline int round_coord(double value) {
  // One test lets every coordinate on or near the screen through; NaN fails it too.
  if (!(value >= -far_coordinate && value <= far_coordinate)) return far_coordinate_of(value);
  // Adding and taking away 1.5 x 2^52 leaves no fraction bits, whatever the sign of a value this small, so the
  // hardware rounds to nearest, ties to even: the same as std::nearbyint, without a library call on every pixel.
  constexpr double no_fraction = 0x1.8p52;
  return static_cast<int>((value + no_fraction) - no_fraction);
}

inline Point round_point(double x, double y) { return {round_coord(x), round_coord(y)}; }

// A pixel colour argument: only its low four bits count, so 63 draws as 15.
constexpr std::uint8_t pixel_colour(int colour) { return static_cast<std::uint8_t>(colour & 15); }

// Line style with every bit set: a solid line.
constexpr std::uint16_t solid_line = 0xFFFF;

class Canvas {
 public:
  using Pixels = std::array<std::uint8_t, screen_width * screen_height>;

  Canvas();

  const Pixels& pixels() const { return pixels_; }
  // Pixel value at (x, y); 0 outside the screen.
  std::uint8_t pixel(int x, int y) const;
  // 6-bit rgbRGB palette value shown for pixel value 0.
  int background() const { return background_; }
  int foreground() const { return foreground_; }
  Point pen() const { return pen_; }
  void set_pen(Point p) { pen_ = p; }

  // Every pixel := 0, pen to the centre.
  void clear();
  void set_foreground(int colour) { foreground_ = pixel_colour(colour); }
  void set_background(int palette_value) { background_ = palette_value & 63; }

  // A line from (x1, y1) to (x2, y2); the style is used up one bit per plotted pixel from bit 15.
  void draw_line(double x1, double y1, double x2, double y2, int colour, std::uint16_t style = solid_line);
  void draw_box(double x1, double y1, double x2, double y2, int colour);
  void fill_box(double x1, double y1, double x2, double y2, int colour);
  // Radius 0 is one pixel.
  void draw_circle(double x, double y, double r, int colour);
  // Counter-clockwise from start to end (radians); a negative angle also draws the radius to that end.
  void draw_arc(double x, double y, double r, int colour, double start, double end);
  // Inline: curves are traced point by point, so these are the hottest calls of the program.
  void set_pixel(double x, double y, int colour) {
    pen_ = round_point(x, y);
    plot(pen_.x, pen_.y, pixel_colour(colour));
  }
  void erase_pixel(double x, double y) { set_pixel(x, y, 0); }
  // Fills the 4-connected region containing (x, y) that is bounded by pixels of the border colour.
  void flood_fill(double x, double y, int fill, int border);

  // Clipped writer: points outside the screen are ignored.
  void plot(int x, int y, std::uint8_t value) {
    if (static_cast<unsigned>(x) < screen_width && static_cast<unsigned>(y) < screen_height) plot_unchecked(x, y, value);
  }
  // Unclipped writer: the caller has clipped (x, y) to the screen.
  void plot_unchecked(int x, int y, std::uint8_t value) { pixels_[static_cast<std::size_t>(y * screen_width + x)] = value; }

 private:
  Pixels pixels_{};
  int background_ = 0;
  std::uint8_t foreground_ = 15;
  Point pen_{screen_width / 2, screen_height / 2};
};

}  // namespace volt
