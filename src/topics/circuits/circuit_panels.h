#pragma once
// The values panels of the circuit pages: a cleared box and texts in the label font at fixed places.

#include <span>
#include <string>
#include <string_view>

#include "shell/program.h"

namespace volt {

// A text's place; for a computed result, where its value begins (the bytes before are its name, "Z =").
struct TextPlace {
  int x;
  int y;
  std::size_t result_from = setting;
  static constexpr std::size_t setting = std::string_view::npos;
};

// The box (5, top)-(values_panel_right_x, bottom) is cleared, then texts[i] is drawn at places[i] moved down by
// shift; a result's value is marked as one.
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

// The name of one of a phasor area's two triangles, at its x in its colour.
struct TriangleHeading {
  int x;
  int ColourRoles::*colour;
  std::string_view text;
};

// "Zeigerbilder:" in the headings' line above a phasor area, and the names of its triangles below it.
void draw_phasor_headings(Program& program, int heading_y, int triangles_y, const TriangleHeading& left,
                          const TriangleHeading& right);

}  // namespace volt
