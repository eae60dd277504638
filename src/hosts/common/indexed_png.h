#pragma once
// The program's pictures as PNG files: 8 bits a pixel, colour type 3, the pixel index the pixel value and the
// 16-entry palette the screen's (entry 0 the page background); optionally entry 0 transparent (the icons).
// One writer of the file's chunks, with a choice of how its image data is compressed: by zlib's deflate with
// libpng's settings, so that a file is the same byte for byte as libpng would write it; or left in stored
// deflate blocks where no deflate is built in (the browser build, whose page compresses with its own deflate
// and hands the result in: indexed_png_file).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/host.h"

namespace volt {

// Rows top to bottom, width pixel values each.
struct IndexedPicture {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  const Palette& palette;
  bool transparent_zero = false;
};

enum class PngCompression {
  deflate,  // zlib's deflate: a 640 x 480 screen in about 10 KB
  stored,   // no compression: about 300 KB, readable by any PNG reader
};

// Whether this build has zlib's deflate; where it has not, PngCompression::deflate stores.
bool png_deflate_built_in();
// Deflate where it is built in, else stored.
PngCompression best_png_compression();

// The pixels as a PNG file's image data holds them before compression: each row led by its filter type (none).
std::vector<unsigned char> png_image_rows(const IndexedPicture& picture);
// The image rows as a zlib stream.
std::vector<unsigned char> png_zlib_stream(std::span<const unsigned char> rows, PngCompression compression);
// The PNG file of the picture whose image rows `zlib` holds compressed.
std::vector<unsigned char> indexed_png_file(const IndexedPicture& picture, std::span<const unsigned char> zlib);

std::vector<unsigned char> encode_indexed_png(const IndexedPicture& picture,
                                              PngCompression compression = best_png_compression());
std::vector<unsigned char> encode_indexed_png(const Frame& frame, PngCompression compression = best_png_compression());

}  // namespace volt
