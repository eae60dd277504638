#pragma once
// The page of peak, peak-to-peak, instantaneous and rms values (menu "3", then "b"). Section 1 shows a voltage
// with its peaks and the instantaneous value at a time marker; section 2 derives the rms value from the power
// curve. "u" and "e" choose the section that the page redraws and whose amplitude Up/Down change.

#include "shell/program.h"

namespace volt {

// The time marker of section 1: the angle of ωt in degrees and the time it stands for (T = 1 ms).
struct PeakTimeMarker {
  float angle = 45;
  float time_ms = 45.0f / 360.0f;
};

// Right: one degree on; beyond 366 back to 0.
void time_marker_right(PeakTimeMarker& marker);
// Left: one degree back; below 0 on to 366.
void time_marker_left(PeakTimeMarker& marker);
// Up/Down: the selected section's amplitude by one, within 0 ... 100.
void peak_amplitude_up(SignalSelection& signals);
void peak_amplitude_down(SignalSelection& signals);

// Leaves to the main menu on Enter.
void run_peak_rms_page(Program& program);

}  // namespace volt
