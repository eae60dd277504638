#pragma once
// The values panels of the circuit pages: a cleared box and texts in font 32 at fixed places.

#include <span>
#include <string>

#include "shell/program.h"

namespace volt {

struct TextPlace {
  int x;
  int y;
};

// The box (5, top)-(values_panel_right_x, bottom) is cleared, then texts[i] is drawn at places[i] moved down by
// shift.
struct ValuesPanel {
  int top;
  int bottom;
  int shift;
};

inline constexpr int values_panel_right_x = 140;

inline constexpr ValuesPanel circuit_1_values_panel{140, 235, 0};
inline constexpr ValuesPanel circuit_2_values_panel{365, 462, 224};

void show_values_panel(Program& program, const ValuesPanel& panel, std::span<const TextPlace> places,
                       std::span<const std::string> texts);

}  // namespace volt
