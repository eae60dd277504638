#include "hosts/common/shown_texts.h"

#include <algorithm>
#include <utility>

#include "platform/text/cp437.h"

namespace volt {

namespace {

// Texts whose tops lie this close together read as one line: the key legends of a page's bottom line mix
// fonts whose glyphs start a pixel or two apart.
constexpr int line_tolerance = 4;
// Every page has its title in the screen's top row.
constexpr int title_band = 16;

TextBox clipped(TextBox box) {
  return {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, screen_width),
          std::min(box.bottom, screen_height)};
}

// Whether a text has a letter or a digit to read. One without is drawing rather than words: the key caps of the
// key legends, arrowheads, the menu's blinking prompt, which a screen reader would otherwise announce at every blink.
bool has_words(std::string_view cp437) {
  return std::any_of(cp437.begin(), cp437.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // Code page 437's letters beyond ASCII: the accented Latin ones and the Greek ones (Ω, µ, π, ...).
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 128 && c <= 165) ||
           (c >= 224 && c <= 238);
  });
}

// Blanks collapsed to one, none at the ends.
std::string tidy(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The text as a reader should hear it. The program's fonts draw their own glyphs at a few codes whose code page
// 437 pictures mean something else (the banner's registered sign at the code of "♪", the arrow of font 31 at the
// code of "┼", the return-key arrow of font 32 at the code of "Ñ").
std::string readable(std::string_view cp437, int font) {
  std::string out;
  for (const char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    const char* own = nullptr;
    if (font == 31) {
      switch (c) {
        case 13: own = "®"; break;
        case 14: own = "©"; break;
        case 21: own = "↑"; break;
        case 22: own = "↓"; break;
        case 23: own = "►"; break;
        case 24: own = "◄"; break;
        case 197: own = "→"; break;
        default: break;
      }
    } else if (font == 32 && c == 165) {
      own = "↵";
    }
    out += own != nullptr ? std::string(own) : cp437_to_unicode_text(std::string_view(&ch, 1));
  }
  return out;
}

}  // namespace

void ShownTexts::text(std::int64_t, int, int, int font, int colour, int, std::string_view text) {
  remember(text, font, colour);
}

void ShownTexts::cell(std::int64_t, int, int, int colour, std::string_view text) { remember(text, 0, colour); }

void ShownTexts::remember(std::string_view cp437, int font, int colour) {
  pending_text_.assign(cp437);
  pending_font_ = font;
  pending_colour_ = pixel_colour(colour);
  pending_ = true;
}

void ShownTexts::drawn(const Canvas& canvas, TextBox box) {
  if (!pending_) return;
  pending_ = false;
  box = clipped(box);
  if (box.left >= box.right || box.top >= box.bottom || !has_words(pending_text_)) return;
  // A text drawn where another began takes its place; its memory is used again, as pages redraw their values
  // where they stood at every key.
  auto at = std::find_if(shown_.begin(), shown_.end(),
                         [&](const Shown& s) { return s.box.left == box.left && s.box.top == box.top; });
  if (at == shown_.end()) at = shown_.insert(shown_.end(), Shown{});
  Shown& shown = *at;
  shown.text.assign(pending_text_);
  shown.font = pending_font_;
  shown.box = box;
  shown.colour = pending_colour_;
  shown.ink.clear();
  const Canvas::Pixels& pixels = canvas.pixels();
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      const auto offset = static_cast<std::uint32_t>(y * screen_width + x);
      if (pixels[offset] == shown.colour) shown.ink.push_back(offset);
    }
  // A text no pixel of shows, or one lost in a patch of its own colour, is not to be seen.
  const auto area = static_cast<std::size_t>(box.right - box.left) * static_cast<std::size_t>(box.bottom - box.top);
  if (shown.ink.empty() || shown.ink.size() == area) shown_.erase(at);
  changed_ = true;
}

void ShownTexts::clear() {
  shown_.clear();
  pending_ = false;
  changed_ = true;
}

bool ShownTexts::update(const Canvas::Pixels& pixels) {
  const std::size_t before = shown_.size();
  std::erase_if(shown_, [&](const Shown& s) {
    return std::any_of(s.ink.begin(), s.ink.end(), [&](std::uint32_t at) { return pixels[at] != s.colour; });
  });
  if (shown_.size() != before) changed_ = true;
  if (!changed_) return false;
  changed_ = false;
  std::vector<Line> lines = read_lines();
  if (lines == lines_) return false;
  lines_ = std::move(lines);
  return true;
}

std::vector<ShownTexts::Line> ShownTexts::read_lines() const {
  std::vector<const Shown*> order;
  order.reserve(shown_.size());
  for (const Shown& s : shown_) order.push_back(&s);
  // No two texts share an origin, so these orders are total.
  std::sort(order.begin(), order.end(), [](const Shown* a, const Shown* b) {
    return std::pair(a->box.top, a->box.left) < std::pair(b->box.top, b->box.left);
  });
  std::vector<Line> lines;
  for (std::size_t first = 0; first < order.size();) {
    std::size_t end = first + 1;
    while (end < order.size() && order[end]->box.top - order[first]->box.top <= line_tolerance) ++end;
    std::sort(order.begin() + static_cast<std::ptrdiff_t>(first), order.begin() + static_cast<std::ptrdiff_t>(end),
              [](const Shown* a, const Shown* b) {
                return std::pair(a->box.left, a->box.top) < std::pair(b->box.left, b->box.top);
              });
    std::string text;
    for (std::size_t k = first; k < end; ++k) {
      // Texts that touch run on (typed characters after their prompt); others are separate words.
      if (k > first && order[k]->box.left > order[k - 1]->box.right) text.push_back(' ');
      text += readable(order[k]->text, order[k]->font);
    }
    Line line{tidy(text), order[first]->box.top < title_band};
    if (!line.text.empty()) lines.push_back(std::move(line));
    first = end;
  }
  return lines;
}

}  // namespace volt
