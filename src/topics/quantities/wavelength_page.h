#pragma once
// The wavelength page (menu "3", then "c"): voltage and current waves running along a line from its generator to
// its load, and the field lines between a transmitting and a receiving dipole. Right moves the waves on by 15;
// Enter marks one wavelength on the line and hands back to the sub-menu.

#include <optional>

#include "shell/program.h"

namespace volt {

// What moves on the page.
struct WavelengthValues {
  // Pixels, and wave-phase units, per Right press.
  float step = 15;
  // Added to the sweep index in the line-wave formula.
  float wave_phase = 0;
  // The sweep index at which the field is updated; 0 means never.
  float field_trigger = 0;
  // Where the "U" label of the line wave stands; "I" is 11 pixels to its left.
  float label_x = 63;
  // Where the labels stood before the last Right press, to erase them there.
  std::optional<float> previous_label_x;
  // The x centres of the three field-line arcs of the current update.
  float front_1 = 0, front_2 = 0, front_3 = 0;
  // The left end of the λ dimension arrows.
  float lambda_mark_x = 221;
  // The offset the last λ dimension was drawn with.
  float lambda_offset = 5;
  // Whether Right has moved the waves since the last pass began. A pass for any other key leaves the field and
  // its λ marks as they are, so that the marks keep measuring the waves that stand still.
  bool waves_moved = false;
};

// Right: the waves move on by one step.
void advance_waves(WavelengthValues& values);

// Hands back to the sub-menu, which shows the banner and waits for a key.
void run_wavelength_page(Program& program);
// The same, leaving the page's values in values.
void run_wavelength_page_with_values(Program& program, WavelengthValues& values);

}  // namespace volt
