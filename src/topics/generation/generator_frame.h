#pragma once
// The frame and legends of the two generator pages, and their repeat prompt.

#include <string>

#include "shell/program.h"

namespace volt {

// The generator pages: four panels (phasors, sine curve, generator, description).
void draw_generator_frame(Program& program);
// The sine picture's box, axes, labels and dotted grid.
void draw_generator_sine_grid(Program& program);
// Left/Right: slower/faster, in the bottom bar.
void draw_speed_legend(Program& program);
// "nochmals n/j" with a blinking "?"; returns the key pressed.
std::string ask_repeat(Program& program);

}  // namespace volt
