#pragma once
// Which rows of the screen changed between two pictures, so that a host shows only those.

#include <optional>
#include <utility>
#include <vector>

#include "platform/screen/canvas.h"

namespace volt {

// The first and last row in which two frames differ; none when they are the same.
std::optional<std::pair<int, int>> changed_rows(const Canvas::Pixels& before, const Canvas::Pixels& after);

// The rows in which two frames differ as bands of rows, first and last of each, top to bottom: rows that differ
// less than `gap` rows apart share a band. A pointer turning at the top and a curve growing at the bottom are two
// small bands, not the screen between them.
std::vector<std::pair<int, int>> changed_bands(const Canvas::Pixels& before, const Canvas::Pixels& after, int gap);

}  // namespace volt
