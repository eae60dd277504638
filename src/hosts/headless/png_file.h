#pragma once
// Screenshots: 8-bit indexed PNG files (colour type 3) whose pixel index is the pixel value and whose
// 16-entry palette is the screen's, entry 0 the page background.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

namespace volt {

// The PNG bytes of a frame.
std::vector<unsigned char> encode_indexed_png(const Frame& frame);

// The PNG bytes of a width x height picture of pixel values (rows top to bottom) in the 16 colours of the palette;
// with transparent_zero, pixel value 0 is transparent (the program's icons).
std::vector<unsigned char> encode_indexed_png(const std::uint8_t* pixels, int width, int height, const Palette& palette,
                                              bool transparent_zero = false);

}  // namespace volt
