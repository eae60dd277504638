#pragma once
// Menu key "2": a magnet turning among three coils 120 degrees apart induces three sinusoidal voltages; their
// pointers turn together and their curves are traced side by side.

#include "shell/program.h"

namespace volt {

void run_three_phase_topic(Program& program);

}  // namespace volt
