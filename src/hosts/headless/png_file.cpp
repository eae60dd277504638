#include "hosts/headless/png_file.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>

namespace volt {

namespace {

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void flush_nothing(png_structp) {}

void png_warning_ignored(png_structp, png_const_charp) {}

}  // namespace

std::vector<unsigned char> encode_indexed_png(const Frame& frame) {
  return encode_indexed_png(frame.pixels.data(), screen_width, screen_height, frame.palette);
}

std::vector<unsigned char> encode_indexed_png(const std::uint8_t* pixels, int width, int height, const Palette& palette,
                                              bool transparent_zero) {
  std::vector<unsigned char> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, png_warning_ignored);
  if (png == nullptr) throw std::runtime_error("PNG encoding failed: out of memory");
  png_infop info = png_create_info_struct(png);
  struct Cleanup {
    png_structp& p;
    png_infop& i;
    ~Cleanup() { png_destroy_write_struct(&p, &i); }
  } cleanup{png, info};
  if (info == nullptr) throw std::runtime_error("PNG encoding failed: out of memory");
  // libpng reports its errors by jumping back here; no C++ object is created between here and the jump.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("PNG encoding failed");

  png_set_write_fn(png, &out, append_bytes, flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb c = palette[static_cast<std::size_t>(i)];
    colours[i] = png_color{c.r, c.g, c.b};
  }
  png_set_PLTE(png, info, colours, 16);
  // One alpha entry: palette entry 0 clear, the others opaque.
  png_byte clear_zero = 0;
  if (transparent_zero) png_set_tRNS(png, info, &clear_zero, 1, nullptr);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // libpng does not write through the row pointer; the cast only satisfies its signature.
    auto* row = const_cast<png_bytep>(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return out;
}

}  // namespace volt
