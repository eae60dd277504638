#pragma once
// The page on current and voltage at a resistor, a coil and a capacitor: three rows, each with its phasors, its
// sine curves over time and its circuit with a short explanation.

#include "shell/program.h"

namespace volt {

// Menu key "4". Returns after Enter, its closing remark and one more key.
void run_rlc_page(Program& program);

}  // namespace volt
