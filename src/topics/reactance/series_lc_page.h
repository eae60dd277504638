#pragma once
// Choice "c" of the reactance topic: a coil and a capacitor in series, their reactances over frequency with the
// resonance, and the current and voltages at a frequency marked by a cursor.

#include "shell/program.h"

namespace volt {

void run_series_lc_page(Program& program);

}  // namespace volt
