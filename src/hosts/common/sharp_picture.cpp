/*
 * Scales the picture in two passes. A size change first turns each axis into a table of taps, and
 * an update then only looks colours up in those tables. It scales the changed source rows across
 * into kept wide rows, then copies or mixes pairs of these into the target. Updates rely on tables
 * and wide rows of the same size, which a resize rebuilds together.
 */
#include "hosts/common/sharp_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/screen/canvas.h"

namespace volt {

namespace {

constexpr int full_weight = 256;

// a and b mixed channel by channel, b by weight / 256: two channels at a time in the gaps of one 32-bit word.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight) {
  const auto w = static_cast<std::uint32_t>(weight);
  const std::uint32_t v = full_weight - w;
  const std::uint32_t even = (((a & 0x00FF00FFU) * v + (b & 0x00FF00FFU) * w) >> 8) & 0x00FF00FFU;
  // These channels were shifted down first, so their products already end in the odd bytes and
  // need no shift back. The weights sum to 256, so a channel reaches at most 255 * 256 and never
  // carries into its neighbour.
  const std::uint32_t odd = ((((a >> 8) & 0x00FF00FFU) * v + ((b >> 8) & 0x00FF00FFU) * w)) & 0xFF00FF00U;
  return even | odd;
}

// Screen pixel i covers [i * m, (i + 1) * m) in units where a program pixel is n wide (n >= m, so it covers at
// most one edge); program pixel s has its centre at (2s + 1) * n / 2.
Tap magnified_tap(std::int64_t i, std::int64_t m, std::int64_t n) {
  const std::int64_t low = i * m;
  const std::int64_t high = low + m;
  const auto from = static_cast<int>(low / n);
  // Half-open, so a centre on the border of two screen pixels belongs to one of them.
  const auto holds_centre = [&](std::int64_t s) { return s < m && 2 * low <= (2 * s + 1) * n && (2 * s + 1) * n < 2 * high; };
  if (holds_centre(from)) return {from, 0};
  if (holds_centre(from + 1)) return {from + 1, 0};
  const std::int64_t edge = (from + 1) * n;
  if (high <= edge) return {from, 0};
  // Rounded to nearest. With m = 2 and n = 3, pixel 1 covers [2, 4) across the edge at 3, giving
  // weight 128.
  const auto weight = static_cast<int>(((high - edge) * full_weight + m / 2) / m);
  if (weight == 0) return {from, 0};
  if (weight == full_weight) return {from + 1, 0};
  return {from, weight};
}

}  // namespace

std::vector<Tap> axis_taps(int picture_length, int screen_length) {
  const std::int64_t m = picture_length;
  const std::int64_t n = screen_length;
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(screen_length, 0)));
  for (std::int64_t i = 0; i < n; ++i) {
    taps[static_cast<std::size_t>(i)] =
        n >= m ? magnified_tap(i, m, n) : Tap{static_cast<int>((2 * i + 1) * m / (2 * n)), 0};
  }
  return taps;
}

void SharpPicture::resize(int width, int height) {
  columns_ = axis_taps(screen_width, width);
  rows_ = axis_taps(screen_height, height);
  wide_rows_.assign(columns_.size() * screen_height, 0);
}

std::optional<std::pair<int, int>> SharpPicture::update(const std::uint32_t* source, int first, int last,
                                                        std::uint8_t* target, std::ptrdiff_t target_pitch) {
  if (columns_.empty() || rows_.empty()) return std::nullopt;
  const std::size_t w = columns_.size();
  for (int y = first; y <= last; ++y) {
    const std::uint32_t* in = source + static_cast<std::ptrdiff_t>(y) * screen_width;
    std::uint32_t* out = wide_rows_.data() + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
      const Tap t = columns_[x];
      out[x] = t.next_weight == 0 ? in[t.from] : mix(in[t.from], in[t.from + 1], t.next_weight);
    }
  }
  const auto changed = [&](int row) { return row >= first && row <= last; };
  std::optional<std::pair<int, int>> written;
  for (int y = 0; y < height(); ++y) {
    const Tap t = rows_[static_cast<std::size_t>(y)];
    // Enlarging 480 rows to 720, a change of row 1 rewrites screen rows 1 (half row 0) and 2.
    // Shrinking to 240 shows odd rows only, so a change of row 0 alone writes nothing and returns
    // none.
    if (!changed(t.from) && !(t.next_weight != 0 && changed(t.from + 1))) continue;
    auto* out = reinterpret_cast<std::uint32_t*>(target + y * target_pitch);
    const std::uint32_t* a = wide_rows_.data() + static_cast<std::size_t>(t.from) * w;
    if (t.next_weight == 0) {
      std::memcpy(out, a, w * sizeof(std::uint32_t));
    } else {
      const std::uint32_t* b = a + w;
      for (std::size_t x = 0; x < w; ++x) out[x] = mix(a[x], b[x], t.next_weight);
    }
    written = written ? std::pair{written->first, y} : std::pair{y, y};
  }
  return written;
}

}  // namespace volt
