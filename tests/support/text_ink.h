#pragma once
// The ink of traced texts: which pixels each glyph sets, whether the screen still shows all of them in the text's
// colour, and whether two texts' ink meets (overlaps or touches beside, above or below), so that they would read
// as one.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/screen/canvas.h"
#include "platform/text/graphics_text.h"
#include "support/program_run.h"
#include "support/screen_checks.h"

namespace volt::testing {

struct TextInk {
  TraceRecord text;
  std::vector<int> pixels;  // y * screen_width + x, ascending
};

// The pixels the text's glyphs set where it was drawn, on an empty screen.
inline TextInk ink_of(const TraceRecord& t) {
  static Canvas scratch;
  const int end_x = draw_glyphs(scratch, program_font(t.font), t.x, t.y, 15, t.spacing, t.text);
  TextInk ink{t, {}};
  const int left = std::max(0, t.x - 2);
  const int right = std::min(screen_width - 1, end_x + max_glyph_rows);
  for (int y = std::max(0, t.y); y < std::min(screen_height, t.y + max_glyph_rows); ++y)
    for (int x = left; x <= right; ++x)
      if (scratch.pixel(x, y) != 0) {
        ink.pixels.push_back(y * screen_width + x);
        scratch.set_pixel(x, y, 0);
      }
  return ink;
}

// The first of the text's pixels that a later fill or erasing took back to the page background, or -1. (A curve
// or a pointer drawn across a label leaves the label readable around it, and the pages' formulas let them cross.)
inline int first_cut_pixel(const TextInk& ink, const Canvas& screen, int background) {
  for (const int k : ink.pixels) {
    const int shown = screen.pixel(k % screen_width, k / screen_width);
    if (shown == 0 || shown == background) return k;
  }
  return -1;
}

// A pixel where the two texts' ink is the same pixel or side by side; -1 when they keep a blank pixel apart.
inline int first_meeting_pixel(const TextInk& a, const TextInk& b) {
  if (a.pixels.empty() || b.pixels.empty()) return -1;
  std::vector<char> of_b(static_cast<std::size_t>(screen_width * screen_height), 0);
  for (const int k : b.pixels) of_b[static_cast<std::size_t>(k)] = 1;
  for (const int k : a.pixels) {
    const int x = k % screen_width, y = k / screen_width;
    for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      if (nx >= 0 && nx < screen_width && ny >= 0 && ny < screen_height && of_b[static_cast<std::size_t>(ny * screen_width + nx)])
        return k;
    }
  }
  return -1;
}

// Texts without a letter or a digit are drawing, not words: key frames with their letter inside, arrowheads,
// underlines.
inline bool has_letter_or_digit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  });
}

inline std::string where(int pixel) {
  std::string text = "(";
  text += std::to_string(pixel % screen_width);
  text += ',';
  text += std::to_string(pixel / screen_width);
  text += ')';
  return text;
}

inline std::string describe(const TraceRecord& t) {
  return "\"" + t.text + "\" at (" + std::to_string(t.x) + "," + std::to_string(t.y) + ")";
}

}  // namespace volt::testing
