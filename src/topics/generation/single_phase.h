#pragma once
// Menu key "1": a magnet turning in a generator induces a sinusoidal voltage; the phasor and the sine curve are
// traced in step with the rotation.

#include "shell/program.h"

namespace volt {

void run_single_phase_topic(Program& program);

}  // namespace volt
