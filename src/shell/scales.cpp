/*
 * Picks the scale for a value by testing the bounds in order, so they must ascend.
 */
#include "shell/scales.h"

#include <cassert>

namespace volt {

float pick_scale(float value, const ScaleTable& table) {
  assert(table.scales.size() == table.bounds.size() + 1);
  for (std::size_t i = 0; i < table.bounds.size(); ++i) {
    const float bound = table.bounds[i];
    // A value equal to its bound moves on under below and stops here under at_most.
    if (table.rule == BoundRule::below ? value < bound : value <= bound) return table.scales[i];
  }
  return table.scales.back();
}

}  // namespace volt
