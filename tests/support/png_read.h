/*
 * Loads a PNG file whole into memory and decodes it with libpng in one of two ways. The low-level
 * reader keeps the stored indices, palette and transparency, so a test can check the file's own
 * encoding; the simplified reader converts to 8-bit RGB. Both fill row-major vectors, and
 * colour_image turns the first form into the second, so pictures from either way can be compared
 * pixel by pixel. Failures to open or decode come out as std::runtime_error.
 */
#pragma once
// Reads the program's screenshots back for the tests: the raw pixel indices and the palette.

#include <png.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace volt::testing {

struct IndexedImage {
  int width = 0;
  int height = 0;
  int colour_type = -1;
  int bit_depth = 0;
  std::vector<png_color> palette;
  std::vector<png_byte> alpha;  // the palette's transparency entries, if any
  std::vector<unsigned char> indices;  // row-major
  // No bounds check: x and y must lie inside the picture. With width 640, (3, 2) is index 1283.
  unsigned char at(int x, int y) const { return indices[static_cast<std::size_t>(y * width + x)]; }
};

// Reads a PNG file from memory; throws on a file libpng refuses.
inline IndexedImage read_png_bytes(const std::vector<unsigned char>& bytes) {
  struct Source {
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;
  } source{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  IndexedImage image;
  // With no error handler given, libpng reports an error by jumping back here with a non-zero
  // value, so its structs are freed before the throw.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("bad PNG");
  }
  png_set_read_fn(png, &source, [](png_structp p, png_bytep data, png_size_t length) {
    auto* from = static_cast<Source*>(png_get_io_ptr(p));
    // Compared with what is left, so the sum cannot overflow: at 8 of 10 bytes, a request for 4
    // exceeds 2. png_error does not return, so the copy is not reached.
    if (length > from->bytes.size() - from->at) png_error(p, "truncated");
    std::memcpy(data, from->bytes.data() + from->at, length);
    from->at += length;
  });
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.colour_type = png_get_color_type(png, info);
  image.bit_depth = png_get_bit_depth(png, info);
  png_colorp palette = nullptr;
  int entries = 0;
  // The entries belong to libpng and go with its structs, hence the copy; without a PLTE chunk the
  // palette stays empty.
  if (png_get_PLTE(png, info, &palette, &entries) != 0) image.palette.assign(palette, palette + entries);
  png_bytep alpha = nullptr;
  int alpha_entries = 0;
  if (png_get_tRNS(png, info, &alpha, &alpha_entries, nullptr) != 0) image.alpha.assign(alpha, alpha + alpha_entries);
  png_bytepp rows = png_get_rows(png, info);
  // Takes the first width bytes of a row, which is one index a pixel in an 8-bit palette picture.
  for (int y = 0; y < image.height; ++y) image.indices.insert(image.indices.end(), rows[y], rows[y] + image.width);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

inline std::vector<unsigned char> png_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline IndexedImage read_png(const std::string& path) {
  const std::vector<unsigned char> bytes = png_file_bytes(path);
  try {
    return read_png_bytes(bytes);
  } catch (const std::runtime_error&) {
    throw std::runtime_error("bad PNG " + path);
  }
}

// What a person sees of a picture: its colours, each pixel 0xRRGGBB, from an indexed picture through its palette or
// from a picture of any other PNG type (a renderer's RGBA) with its transparency dropped.
struct ColourImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> colours;  // row-major
  std::uint32_t at(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
};

inline ColourImage colour_image(const IndexedImage& image) {
  ColourImage out{image.width, image.height, {}};
  for (const unsigned char i : image.indices) {
    // An index beyond the palette throws std::out_of_range.
    const png_color& c = image.palette.at(i);
    out.colours.push_back((std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue);
  }
  return out;
}

inline ColourImage read_colour_png(const std::string& path) {
  const std::vector<unsigned char> bytes = png_file_bytes(path);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
    throw std::runtime_error("bad PNG " + path);
  // Replaces the file's own format before PNG_IMAGE_SIZE, which depends on it: 2 by 2 pixels now
  // need 12 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) throw std::runtime_error("bad PNG " + path);
  ColourImage out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.colours.push_back((std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2]);
  return out;
}

}  // namespace volt::testing
