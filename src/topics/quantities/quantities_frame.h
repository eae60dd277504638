#pragma once
// What the pages of the characteristic quantities share with each other and with the R-L-C and power pages.

#include "shell/program.h"

namespace volt {

// The outer box, the title and footer lines, and the divider between the upper and the lower half.
void draw_quantities_frame(Program& program);

}  // namespace volt
