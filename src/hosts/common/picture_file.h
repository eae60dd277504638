#pragma once
// The screen as a picture file, the same in every host: the indexed PNG at 1 to 8 file pixels a side for each
// program pixel (for print), or a pixel-exact SVG (for documents that enlarge it). Whatever saves a picture, the
// headless run, the window's Print key or the page's buttons, makes it here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/indexed_png.h"
#include "platform/host.h"

namespace volt {

inline constexpr int max_picture_scale = 8;

enum class PictureFormat { png, svg };

struct PictureChoice {
  PictureFormat format = PictureFormat::png;
  int scale = 1;  // file pixels a side per program pixel (the SVG's width and height: user units times this)
};

// The format a file name asks for: a name ending in ".svg" (in any case) an SVG, every other a PNG.
PictureFormat picture_format_of(std::string_view file_name);

// The frame's pixel values with each program pixel made scale x scale, and the palette they index.
struct ScaledPicture {
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  Palette palette{};
  IndexedPicture indexed() const { return IndexedPicture{pixels.data(), width, height, palette}; }
};
ScaledPicture scaled_picture(const Frame& frame, int scale);

// The SVG: 640 x 480 user units drawn as the palette's colours (pixel value 0 in the background's entry); the
// commonest colour fills the whole picture, each other colour is one path of rectangles, each a run of equal
// pixels in a row, extended downwards over the rows that repeat it. Width and height are scale times the units.
std::string svg_picture(const Frame& frame, int scale = 1);

// The file's bytes: the default (PNG at scale 1) is the screenshot PNG as ever, byte for byte.
std::vector<unsigned char> picture_file(const Frame& frame, PictureChoice choice);

}  // namespace volt
