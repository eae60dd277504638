#pragma once
// Texts drawn at fixed places and the key caps of the footers: the peak-value and the wavelength pages lay much
// of their picture out as such tables.

#include <span>
#include <string_view>

#include "platform/platform.h"
#include "platform/text/cp437.h"

namespace volt {

struct PlacedText {
  int x;
  int y;
  int font;
  std::string_view text;
};

inline void draw_text_at(Platform& p, int colour, const PlacedText& t) { p.draw_text(t.y, t.x, colour, t.font, 1, t.text); }

inline void draw_texts_at(Platform& p, int colour, std::span<const PlacedText> texts) {
  for (const PlacedText& t : texts) draw_text_at(p, colour, t);
}

// The empty key frame of font 31 with its letter or arrow inside.
inline void draw_key_cap(Platform& p, int colour, int frame_x, int frame_y, const PlacedText& inside) {
  p.draw_text(frame_y, frame_x, colour, 31, 1, glyph::key_cap);
  draw_text_at(p, colour, inside);
}

}  // namespace volt
