#pragma once
// The choice of a drawing scale or an axis range from a table of bounds, as the circuit and reactance pages make
// it for their diagrams.

#include <span>

namespace volt {

// A scale is the first of the table's scales whose bound the value stays under (below: <, at_most: <=); past
// the last bound it is the last scale, so a table has one scale more than bounds.
enum class BoundRule { below, at_most };
struct ScaleTable {
  std::span<const float> bounds;
  std::span<const float> scales;
  BoundRule rule;
};
float pick_scale(float value, const ScaleTable& table);

}  // namespace volt
