#pragma once
// The 640 x 480 picture scaled to any size and still crisp, shared by the window and the page: every screen pixel
// that holds the centre of a program pixel shows that pixel's colour, and only a screen pixel that straddles the
// edge between two program pixels mixes their colours, by how much of it each covers. So no edge is blurred wider
// than one screen pixel, and all program pixels look equally wide even where the factor is not whole. At a whole
// factor nothing is mixed: the exact pixels. Below once, each screen pixel shows the program pixel at its centre.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace volt {

// Where one screen pixel along an axis takes its colour from: program pixel `from`, mixed with the next one by
// `next_weight` / 256 (0 for a pixel of one colour).
struct Tap {
  int from;
  int next_weight;
  friend bool operator==(const Tap&, const Tap&) = default;
};

// The taps of `screen_length` screen pixels showing `picture_length` program pixels.
std::vector<Tap> axis_taps(int picture_length, int screen_length);

// The picture at one size. The source is the program's picture as 32-bit pixels of four 8-bit channels, in any
// channel order (the scaled pixels keep it).
class SharpPicture {
 public:
  // Changes the scaled size; the next update must then cover every row.
  void resize(int width, int height);
  int width() const { return static_cast<int>(columns_.size()); }
  int height() const { return static_cast<int>(rows_.size()); }

  // Source rows first ... last have changed: writes the screen rows they reach into `target` (row y at
  // target + y * target_pitch bytes) and returns the first and last of them; none when the size is empty.
  std::optional<std::pair<int, int>> update(const std::uint32_t* source, int first, int last, std::uint8_t* target,
                             std::ptrdiff_t target_pitch);

 private:
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  // Each source row scaled across, kept so that a change of a few rows mixes them with unchanged neighbours.
  std::vector<std::uint32_t> wide_rows_;
};

}  // namespace volt
