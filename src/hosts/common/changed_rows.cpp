/*
 * Compares two pictures row by row and gives the rows that differ, as one span or as separate
 * bands.
 */
#include "hosts/common/changed_rows.h"

#include <algorithm>
#include <cstddef>

namespace volt {

namespace {

bool row_differs(const Canvas::Pixels& before, const Canvas::Pixels& after, int y) {
  const auto offset = static_cast<std::ptrdiff_t>(y) * screen_width;
  return !std::equal(before.begin() + offset, before.begin() + offset + screen_width, after.begin() + offset);
}

}  // namespace

std::vector<std::pair<int, int>> changed_bands(const Canvas::Pixels& before, const Canvas::Pixels& after, int gap) {
  std::vector<std::pair<int, int>> bands;
  for (int y = 0; y < screen_height; ++y) {
    if (!row_differs(before, after, y)) continue;
    // The distance counts from the band's last row, and one equal to gap still joins: with gap 3,
    // rows 10 and 13 form one band, 10 and 14 form two.
    if (!bands.empty() && y - bands.back().second <= gap) {
      bands.back().second = y;
    } else {
      bands.emplace_back(y, y);
    }
  }
  return bands;
}

std::optional<std::pair<int, int>> changed_rows(const Canvas::Pixels& before, const Canvas::Pixels& after) {
  auto row_differs = [&](int y) { return volt::row_differs(before, after, y); };
  int first = 0;
  while (first < screen_height && !row_differs(first)) ++first;
  if (first == screen_height) return std::nullopt;
  // Row first differs, so the search upwards stops there at the latest and needs no bound.
  int last = screen_height - 1;
  while (!row_differs(last)) --last;
  return std::pair{first, last};
}

}  // namespace volt
