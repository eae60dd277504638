#include "hosts/common/changed_rows.h"

#include <algorithm>
#include <cstddef>

namespace volt {

std::optional<std::pair<int, int>> changed_rows(const Canvas::Pixels& before, const Canvas::Pixels& after) {
  auto row_differs = [&](int y) {
    const auto offset = static_cast<std::ptrdiff_t>(y) * screen_width;
    return !std::equal(before.begin() + offset, before.begin() + offset + screen_width, after.begin() + offset);
  };
  int first = 0;
  while (first < screen_height && !row_differs(first)) ++first;
  if (first == screen_height) return std::nullopt;
  int last = screen_height - 1;
  while (!row_differs(last)) --last;
  return std::pair{first, last};
}

}  // namespace volt
