#pragma once
// What the three reactance pages (XL, Xc, and XL and Xc in series) share: the page frame, the footer key legend,
// and the axis labels of their frequency-response diagrams.

#include "shell/program.h"

namespace volt {

// The three pages behind the reactance choice; the legend and the frame differ between them.
enum class ReactancePage { xl, xc, series_lc };

// The outer box, the title and footer lines, and the divider beside the pictures (x = 423, or 465 on the series
// page).
void draw_reactance_frame(Program& program, ReactancePage page);

// The footer: u and i, amplitude, frequency, L (XL and series pages), C (Xc and series pages), Enter, the stamp.
void draw_reactance_key_legend(Program& program, ReactancePage page);

// The frequency axis ends at fs Hz: 1000, 2000, 5000 or 10000. Its four labels in kHz at height y; any other fs
// draws none.
void draw_frequency_labels(Program& program, int frequency_range, int y);

// Where a reactance axis has its zero and which way it grows, 200 pixels for its full range.
enum class ReactanceAxis {
  rising_from_bottom,  // zero at y = 440, full scale at 240
  falling_from_top,    // zero at y = 240, full scale at 440
  rising_from_middle,  // zero at y = 240, full scale at 40
};

// The axis values in kΩ for a range of 1000, 2000, 5000, 10000, 20000 or 50000 Ω. The axis rising from the
// bottom has no labels for 20000 Ω; an unknown range draws none.
void draw_reactance_labels(Program& program, ReactanceAxis axis, int reactance_range);

}  // namespace volt
