// Draws the program's icon, the generator's rotating magnet inside its stator, with the program's own canvas and
// colours, and writes it as the desktop's icon theme expects it:
//   draw_icon OUTDIR NAME  ->  OUTDIR/hicolor/<N>x<N>/apps/NAME.png for each size, and .../scalable/apps/NAME.svg
// The PNGs are the canvas's pixels (pixel value 0 transparent); the SVG is the same geometry as vectors.

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "hosts/common/indexed_png.h"
#include "platform/platform.h"
#include "platform/screen/canvas.h"

namespace {

using volt::Canvas;

constexpr std::array sizes = {16, 32, 48, 64, 128, 256};

// The picture in units of the icon's width, y downwards. The magnet turns 30 degrees counter-clockwise from the
// horizontal, its north half light red and its south half light green, as on the generator page.
constexpr double centre = 0.5;
constexpr double stator_radius = 0.47;
constexpr double magnet_half_length = 0.36;
constexpr double magnet_half_width = 0.13;
constexpr double magnet_degrees = 30;

constexpr int stator_fill = 1;   // blue
constexpr int stator_ring = 7;   // light grey
constexpr int magnet_edge = 15;  // white
constexpr int north_fill = 12;   // light red
constexpr int south_fill = 10;   // light green

struct Unit {
  double x, y;
};

// The magnet's outline: the north half's four corners, then the south half's, each from the middle divider.
struct Magnet {
  std::array<Unit, 4> north, south;
  Unit north_middle, south_middle;
};

Magnet magnet() {
  const double a = magnet_degrees * std::numbers::pi / 180;
  // Along the magnet and across it; y is downwards, so a counter-clockwise turn raises the north end.
  const Unit along{std::cos(a), -std::sin(a)};
  const Unit across{std::sin(a), std::cos(a)};
  auto at = [&](double l, double w) {
    return Unit{centre + l * along.x + w * across.x, centre + l * along.y + w * across.y};
  };
  const double l = magnet_half_length, w = magnet_half_width;
  return Magnet{{at(0, -w), at(l, -w), at(l, w), at(0, w)},
                {at(0, -w), at(-l, -w), at(-l, w), at(0, w)},
                at(l / 2, 0),
                at(-l / 2, 0)};
}

// Drawn into the canvas's top-left size x size pixels; a unit maps onto the pixel centres 0 ... size - 1.
std::vector<std::uint8_t> draw_pixels(int size) {
  Canvas canvas;
  const double scale = size - 1;
  auto px = [&](Unit u) { return Unit{u.x * scale, u.y * scale}; };
  const Unit c = px({centre, centre});
  canvas.draw_circle(c.x, c.y, stator_radius * scale, stator_ring);
  canvas.flood_fill(c.x, c.y, stator_fill, stator_ring);
  const Magnet m = magnet();
  auto outline = [&](const std::array<Unit, 4>& corners) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Unit a = px(corners[i]), b = px(corners[(i + 1) % corners.size()]);
      canvas.draw_line(a.x, a.y, b.x, b.y, magnet_edge);
    }
  };
  outline(m.north);
  outline(m.south);
  const Unit n = px(m.north_middle), s = px(m.south_middle);
  canvas.flood_fill(n.x, n.y, north_fill, magnet_edge);
  canvas.flood_fill(s.x, s.y, south_fill, magnet_edge);

  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels.push_back(canvas.pixel(x, y));
  return pixels;
}

std::string hex(int colour) {
  const volt::Rgb c = volt::vga_palette[static_cast<std::size_t>(colour)];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string svg() {
  constexpr double view = 256;
  auto points = [&](const std::array<Unit, 4>& corners) {
    std::string text;
    for (const Unit u : corners) text += std::to_string(u.x * view) + "," + std::to_string(u.y * view) + " ";
    return text;
  };
  const Magnet m = magnet();
  const double edge = view / 64;
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
         "  <circle cx=\"" + std::to_string(centre * view) + "\" cy=\"" + std::to_string(centre * view) +
         "\" r=\"" + std::to_string(stator_radius * view) + "\" fill=\"" + hex(stator_fill) + "\" stroke=\"" +
         hex(stator_ring) + "\" stroke-width=\"" + std::to_string(edge) + "\"/>\n"
         "  <polygon points=\"" + points(m.north) + "\" fill=\"" + hex(north_fill) + "\" stroke=\"" +
         hex(magnet_edge) + "\" stroke-width=\"" + std::to_string(edge) + "\" stroke-linejoin=\"miter\"/>\n"
         "  <polygon points=\"" + points(m.south) + "\" fill=\"" + hex(south_fill) + "\" stroke=\"" +
         hex(magnet_edge) + "\" stroke-width=\"" + std::to_string(edge) + "\" stroke-linejoin=\"miter\"/>\n"
         "</svg>\n";
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: draw_icon OUTDIR NAME\n";
    return 2;
  }
  const std::filesystem::path root = std::filesystem::path(argv[1]) / "hicolor";
  const std::string name = argv[2];
  try {
    for (const int size : sizes) {
      const std::vector<std::uint8_t> pixels = draw_pixels(size);
      const std::vector<unsigned char> png = volt::encode_indexed_png(
          volt::IndexedPicture{pixels.data(), size, size, volt::vga_palette, true});
      const std::string dims = std::to_string(size) + "x" + std::to_string(size);
      write_file(root / dims / "apps" / (name + ".png"), std::string(png.begin(), png.end()));
    }
    write_file(root / "scalable" / "apps" / (name + ".svg"), svg());
  } catch (const std::exception& e) {
    std::cerr << "draw_icon: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
