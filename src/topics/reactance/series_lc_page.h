#pragma once
// Choice "c" of the reactance pages: XL and Xc in series, and their resonance.

#include "shell/program.h"

namespace volt {

void run_series_lc_page(Program&);

}  // namespace volt
