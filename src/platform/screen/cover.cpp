#include "platform/screen/cover.h"

#include "platform/text/graphics_text.h"

namespace volt {

namespace {

// Every fourth diagonal of the field is drawn: dense enough to read as a hatching in a field one text line high.
constexpr int hatch_period = 4;
// Blank columns each side of the question mark.
constexpr int mark_margin = 3;

int distance(Rgb a, Rgb b) {
  const int r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
  return r * r + g * g + bl * bl;
}

}  // namespace

std::uint8_t cover_colour(const Palette& palette) {
  std::uint8_t best = 15;
  int farthest = -1;
  for (std::uint8_t v = 1; v < 16; ++v) {
    if (const int d = distance(palette[v], palette[0]); d > farthest) {
      farthest = d;
      best = v;
    }
  }
  return best;
}

void cover_field(Canvas& canvas, TextBox field, const Palette& palette, const Font* mark) {
  const std::uint8_t ink = cover_colour(palette);
  for (int y = field.top; y < field.bottom; ++y)
    for (int x = field.left; x < field.right; ++x) {
      const bool edge = x == field.left || x + 1 == field.right || y == field.top || y + 1 == field.bottom;
      canvas.plot(x, y, edge || (x - field.left + y - field.top) % hatch_period == 0 ? ink : 0);
    }
  if (mark == nullptr) return;
  const Glyph& question = mark->glyphs['?'];
  const int width = question.width, height = mark->cell_height;
  // The mark stands on a patch free of hatching, inside the frame.
  if (field.right - field.left < width + 2 * mark_margin + 2 || field.bottom - field.top < height) return;
  const int x = (field.left + field.right - width) / 2, y = field.top + (field.bottom - field.top - height) / 2;
  for (int yy = field.top + 1; yy + 1 < field.bottom; ++yy)
    for (int xx = x - mark_margin; xx < x + width + mark_margin; ++xx) canvas.plot(xx, yy, 0);
  draw_glyphs(canvas, *mark, x, y, ink, 0, "?");
}

}  // namespace volt
