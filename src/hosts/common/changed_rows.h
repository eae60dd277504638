#pragma once
// Which rows of the screen changed between two pictures, so that a host shows only those.

#include <optional>
#include <utility>

#include "platform/screen/canvas.h"

namespace volt {

// The first and last row in which two frames differ; none when they are the same.
std::optional<std::pair<int, int>> changed_rows(const Canvas::Pixels& before, const Canvas::Pixels& after);

}  // namespace volt
