#pragma once
// A region of the canvas as text, one character a pixel ('.' for 0, hex digits for 1-15), row by row: small
// drawings are compared with such pictures.

#include <string>

#include "platform/screen/canvas.h"

namespace volt::testing {

inline std::string picture(const Canvas& canvas, int left, int top, int width, int height) {
  std::string text;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      const int value = canvas.pixel(x, y);
      text += value == 0 ? '.' : "0123456789abcdef"[value];
    }
    text += '\n';
  }
  return text;
}

}  // namespace volt::testing
