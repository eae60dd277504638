#include "hosts/common/picture_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

namespace volt {

namespace {

// A colour as the SVG writes it: equal colours of different palette entries are one colour there.
using Colour = std::uint32_t;
Colour colour_of(const Rgb& c) { return (Colour{c.r} << 16) | (Colour{c.g} << 8) | c.b; }

std::string hex_colour(Colour c) {
  constexpr char digits[] = "0123456789abcdef";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += digits[(c >> shift) & 0xFU];
  return text;
}

// A run of one colour in a row, x0 <= x < x1, extended down to row y1 (exclusive) while the rows below repeat it.
struct Block {
  int x0, x1, y0, y1;
  Colour colour;
};

// The picture's blocks in the order they start, top to bottom and left to right.
std::vector<Block> blocks_of(const Frame& frame) {
  std::array<Colour, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = colour_of(frame.palette[i]);
  std::vector<Block> blocks;
  // The blocks that reach the row above, left to right, as indices into blocks: a run of this row that has the
  // same ends and colour as one of them carries it on.
  std::vector<std::size_t> above, here;
  for (int y = 0; y < screen_height; ++y) {
    here.clear();
    const std::uint8_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * screen_width;
    std::size_t a = 0;
    for (int x0 = 0; x0 < screen_width;) {
      const Colour colour = colours[row[x0] & 0xFU];
      int x1 = x0 + 1;
      while (x1 < screen_width && colours[row[x1] & 0xFU] == colour) ++x1;
      while (a < above.size() && blocks[above[a]].x0 < x0) ++a;
      if (a < above.size() && blocks[above[a]].x0 == x0 && blocks[above[a]].x1 == x1 &&
          blocks[above[a]].colour == colour) {
        blocks[above[a]].y1 = y + 1;
        here.push_back(above[a]);
      } else {
        blocks.push_back(Block{x0, x1, y, y + 1, colour});
        here.push_back(blocks.size() - 1);
      }
      x0 = x1;
    }
    std::swap(above, here);
  }
  return blocks;
}

// The colour that covers the most pixels: it fills the picture, and needs no path of its own.
Colour commonest_colour(const std::vector<Block>& blocks) {
  std::vector<std::pair<Colour, long>> areas;
  for (const Block& b : blocks) {
    auto it = std::find_if(areas.begin(), areas.end(), [&](const auto& area) { return area.first == b.colour; });
    if (it == areas.end()) it = areas.insert(areas.end(), {b.colour, 0});
    it->second += static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
  }
  return std::max_element(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// Two numbers of a path: a minus sign parts them by itself.
std::string number_pair(int a, int b) { return std::to_string(a) + (b < 0 ? "" : " ") + std::to_string(b); }

// One colour's blocks as a path: each rectangle drawn down its left side, along its foot and up its right side, and
// closed by the fill along its top; so the pen stops at its top right corner, and the next one is moved to from
// there, which makes the neighbours of a row cost a few characters.
std::string path_of(const std::vector<Block>& blocks, Colour colour) {
  std::string d;
  int x = 0, y = 0;
  for (const Block& b : blocks) {
    if (b.colour != colour) continue;
    const std::string h = std::to_string(b.y1 - b.y0);
    d += (d.empty() ? "M" : "m") + number_pair(b.x0 - x, b.y0 - y) + "v" + h + "h" + std::to_string(b.x1 - b.x0) +
         "v-" + h;
    x = b.x1;
    y = b.y0;
  }
  return "<path fill=\"" + hex_colour(colour) + "\" d=\"" + d + "\"/>\n";
}

}  // namespace

PictureFormat picture_format_of(std::string_view file_name) {
  constexpr std::string_view svg = ".svg";
  if (file_name.size() < svg.size()) return PictureFormat::png;
  const std::string_view end = file_name.substr(file_name.size() - svg.size());
  const bool is_svg = std::equal(end.begin(), end.end(), svg.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return is_svg ? PictureFormat::svg : PictureFormat::png;
}

ScaledPicture scaled_picture(const Frame& frame, int scale) {
  ScaledPicture picture;
  picture.width = screen_width * scale;
  picture.height = screen_height * scale;
  picture.palette = frame.palette;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  auto out = picture.pixels.begin();
  for (int y = 0; y < screen_height; ++y) {
    const auto row_start = out;
    for (int x = 0; x < screen_width; ++x)
      out = std::fill_n(out, scale, frame.pixels[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)]);
    for (int copy = 1; copy < scale; ++copy) out = std::copy(row_start, row_start + picture.width, out);
  }
  return picture;
}

std::string svg_picture(const Frame& frame, int scale) {
  const std::vector<Block> blocks = blocks_of(frame);
  const Colour fill = commonest_colour(blocks);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(screen_width * scale) + "\" height=\"" + std::to_string(screen_height * scale) +
                    "\" viewBox=\"0 0 " + std::to_string(screen_width) + " " + std::to_string(screen_height) +
                    "\" shape-rendering=\"crispEdges\">\n<rect width=\"" + std::to_string(screen_width) +
                    "\" height=\"" + std::to_string(screen_height) + "\" fill=\"" + hex_colour(fill) + "\"/>\n";
  std::vector<Colour> drawn;
  for (const Block& b : blocks) {
    if (b.colour == fill || std::find(drawn.begin(), drawn.end(), b.colour) != drawn.end()) continue;
    drawn.push_back(b.colour);
    svg += path_of(blocks, b.colour);
  }
  return svg + "</svg>\n";
}

std::vector<unsigned char> picture_file(const Frame& frame, PictureChoice choice) {
  if (choice.format == PictureFormat::svg) {
    const std::string svg = svg_picture(frame, choice.scale);
    return {svg.begin(), svg.end()};
  }
  if (choice.scale == 1) return encode_indexed_png(frame);
  return encode_indexed_png(scaled_picture(frame, choice.scale).indexed());
}

}  // namespace volt
