#pragma once
// Screenshots: 8-bit indexed PNG files (colour type 3) whose pixel index is the pixel value and whose
// 16-entry palette is the screen's, entry 0 the page background.

#include <string>
#include <vector>

#include "platform/host.h"

namespace volt {

// The PNG bytes of a frame.
std::vector<unsigned char> encode_indexed_png(const Frame& frame);

}  // namespace volt
