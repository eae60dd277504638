#pragma once
// The parts of the R-L-C page that are drawn once per visit: the frame, the three circuits with their arrows and
// labels, and the headings and explanations.

#include "shell/program.h"

namespace volt {

// The outer box and the title and footer lines.
void draw_rlc_frame(Program& program);

// Source, element, terminals, the voltage and current arrows and their labels for the rows R, L and C.
void draw_rlc_circuits(Program& program);

// The title, the column headings and the explanation of each row, its phase statement highlighted.
void draw_rlc_texts(Program& program);

}  // namespace volt
