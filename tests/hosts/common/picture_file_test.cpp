// The pictures for print: the SVG drawn by librsvg shows every pixel, also where neighbouring runs and repeated
// rows meet in ways the program's pages rarely make, and equal colours of different entries share their paths.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "hosts/common/picture_file.h"
#include "platform/platform.h"
#include "support/png_read.h"
#include "support/run_binary.h"

namespace volt {
namespace {

using testing::ScratchFolder;

std::uint32_t colour_of(const Rgb& c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// Empty when librsvg draws the SVG as the frame's pixels at the scale, else where it first does not.
std::string rendered_difference(const Frame& frame, int scale, const ScratchFolder& folder) {
  {
    std::ofstream(folder.file("p.svg"), std::ios::binary) << svg_picture(frame, scale);
  }
  if (std::system(("rsvg-convert -o '" + folder.file("p.png") + "' '" + folder.file("p.svg") + "'").c_str()) != 0)
    return "rsvg-convert (librsvg2-bin, scripts/install-deps.sh) did not render it";
  const testing::ColourImage image = testing::read_colour_png(folder.file("p.png"));
  if (image.width != screen_width * scale || image.height != screen_height * scale) return "the size differs";
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y) != colour_of(frame.palette[frame.pixels[static_cast<std::size_t>(y / scale * screen_width + x / scale)] & 0xF]))
        return "the pixel (" + std::to_string(x) + "," + std::to_string(y) + ") differs";
  return "";
}

TEST(SvgPicture, RandomBlocksAndRunsShowEveryPixel) {
  ScratchFolder folder("svg-random");
  std::mt19937 random(7);
  Canvas::Pixels pixels{};
  // Bands of rows repeated a random number of times, each of runs of random colours and lengths: runs that
  // repeat below, and some that start or end one pixel apart from the row above.
  for (int y = 0; y < screen_height;) {
    std::vector<std::uint8_t> row(screen_width);
    for (int x = 0; x < screen_width;) {
      const int length = 1 + static_cast<int>(random() % 6);
      const auto value = static_cast<std::uint8_t>(random() % 16);
      for (int i = 0; i < length && x < screen_width; ++i) row[static_cast<std::size_t>(x++)] = value;
    }
    for (int repeat = 1 + static_cast<int>(random() % 4); repeat > 0 && y < screen_height; --repeat, ++y) {
      if (random() % 3 == 0) row[random() % screen_width] = static_cast<std::uint8_t>(random() % 16);
      std::copy(row.begin(), row.end(), pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen_width);
    }
  }
  Palette palette = vga_palette;
  palette[0] = palette[15];  // a white page: two entries of one colour
  for (const int scale : {1, 3})
    EXPECT_EQ(rendered_difference(Frame{pixels, palette}, scale, folder), "") << scale << "x";
}

TEST(SvgPicture, OneColourIsOneRectangleWhateverItsEntries) {
  Canvas::Pixels pixels{};
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i + i / screen_width) % 2 == 0 ? 0 : 15;
  Palette palette = vga_palette;
  palette[0] = palette[15];
  const std::string svg = svg_picture(Frame{pixels, palette});
  EXPECT_EQ(svg.find("<path"), std::string::npos) << svg.substr(0, 400);
  EXPECT_NE(svg.find("<rect width=\"640\" height=\"480\" fill=\"#ffffff\"/>"), std::string::npos);
  EXPECT_NE(svg_picture(Frame{pixels, palette}, 8).find("width=\"5120\" height=\"3840\" viewBox=\"0 0 640 480\""),
            std::string::npos);
}

TEST(PictureFile, TheNameChoosesTheFormat) {
  for (const auto& [name, format] : std::initializer_list<std::pair<const char*, PictureFormat>>{
           {"a.svg", PictureFormat::svg}, {"Bild.SVG", PictureFormat::svg}, {"dir.svg/a.Svg", PictureFormat::svg},
           {"a.png", PictureFormat::png}, {"a.svg.png", PictureFormat::png}, {"svg", PictureFormat::png},
           {"a", PictureFormat::png}, {"", PictureFormat::png}})
    EXPECT_EQ(picture_format_of(name), format) << name;
}

}  // namespace
}  // namespace volt
