#pragma once
// Texts at fixed places: the menu, the legends and much of the topic pages are laid out as tables of them.

#include <span>
#include <string_view>

#include "platform/platform.h"
#include "platform/text/cp437.h"
#include "shell/colour_schemes.h"

namespace volt {

// A graphics text whose colour the table's user gives.
struct PlacedText {
  int x;
  int y;
  TextFont font;
  std::string_view text;
};

// A graphics text in a colour role of its own.
struct ColouredText {
  int x;
  int y;
  TextFont font;
  int ColourRoles::*colour;
  std::string_view text;
};

// shift_y moves the text down, for a table that serves at two heights.
inline void draw_text_at(Platform& p, int colour, const PlacedText& t, int shift_y = 0) {
  p.draw_text({t.x, t.y + shift_y}, colour, t.font, t.text);
}

inline void draw_texts_at(Platform& p, int colour, std::span<const PlacedText> texts, int shift_y = 0) {
  for (const PlacedText& t : texts) draw_text_at(p, colour, t, shift_y);
}

inline void draw_coloured_text(Platform& p, const ColourRoles& colours, const ColouredText& t,
                               Spacing spacing = Spacing::one_column) {
  p.draw_text({t.x, t.y}, colours.*t.colour, t.font, t.text, spacing);
}

inline void draw_coloured_texts(Platform& p, const ColourRoles& colours, std::span<const ColouredText> texts,
                                Spacing spacing = Spacing::one_column) {
  for (const ColouredText& t : texts) draw_coloured_text(p, colours, t, spacing);
}

// The empty key frame of the heading font with its letter or arrow inside.
inline void draw_key_cap(Platform& p, int colour, int frame_x, int frame_y, const PlacedText& inside) {
  p.draw_text({frame_x, frame_y}, colour, TextFont::heading, glyph::key_cap);
  draw_text_at(p, colour, inside);
}

}  // namespace volt
