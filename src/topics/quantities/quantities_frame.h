#pragma once
// The frame of the amplitude and the peak-value pages.

#include "shell/program.h"

namespace volt {

// The outer box, the title and footer lines, and the divider between the upper and the lower half.
void draw_quantities_frame(Program& program);

}  // namespace volt
