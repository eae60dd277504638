#pragma once
// The parts of the browser build's screenshot file that the page's own deflate fills in between.

#include <span>
#include <vector>

#include "platform/host.h"

namespace volt {

// The pixels as a PNG file's image data holds them before compression: each row led by its filter type (none).
std::vector<unsigned char> png_image_rows(const Canvas::Pixels& pixels);
// The indexed PNG of the screen whose image rows `zlib` holds compressed (a zlib stream, as PNG wants it).
std::vector<unsigned char> encode_indexed_png(const Palette& colours, std::span<const unsigned char> zlib);

}  // namespace volt
