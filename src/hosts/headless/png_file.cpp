#include "hosts/headless/png_file.h"

#include <png.h>

#include <csetjmp>
#include <new>
#include <stdexcept>
#include <string_view>

namespace volt {

namespace {

// What went wrong inside libpng, kept for the message after its jump back.
struct PngFailure {
  bool out_of_memory = false;
};

// No exception may pass through libpng's C code; a failure jumps back through it, as libpng's own do.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    out->insert(out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  if (!grown) png_error(png, "Out of memory");
}

void flush_nothing(png_structp) {}

// libpng would print its complaint; the program says itself what failed, in one line.
void note_png_error(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  // libpng's own words for it: "Out of memory" (png_malloc) and "insufficient memory" (zlib).
  const std::string_view text = message != nullptr ? message : "";
  failure->out_of_memory = text.find("memory") != std::string_view::npos;
  png_longjmp(png, 1);
}

void png_warning_ignored(png_structp, png_const_charp) {}

}  // namespace

std::vector<unsigned char> encode_indexed_png(const Frame& frame) {
  return encode_indexed_png(frame.pixels.data(), screen_width, screen_height, frame.palette);
}

std::vector<unsigned char> encode_indexed_png(const std::uint8_t* pixels, int width, int height, const Palette& palette,
                                              bool transparent_zero) {
  std::vector<unsigned char> out;
  PngFailure failure;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, note_png_error, png_warning_ignored);
  if (png == nullptr) throw std::bad_alloc();
  png_infop info = png_create_info_struct(png);
  struct Cleanup {
    png_structp& p;
    png_infop& i;
    ~Cleanup() { png_destroy_write_struct(&p, &i); }
  } cleanup{png, info};
  if (info == nullptr) throw std::bad_alloc();
  // libpng reports its errors by jumping back here; no C++ object is created between here and the jump.
  if (setjmp(png_jmpbuf(png))) {
    if (failure.out_of_memory) throw std::bad_alloc();
    throw std::runtime_error("PNG encoding failed");
  }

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
