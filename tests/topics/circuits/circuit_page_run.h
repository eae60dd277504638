#pragma once
// A program run with the two circuit pages behind menu keys "6" and "7".

#include "support/program_run.h"
#include "support/screen_checks.h"
#include "topics/circuits/parallel_page.h"
#include "topics/circuits/series_page.h"

namespace volt::testing {

inline MenuTable circuit_pages() { return MenuTable{{"6", run_series_topic}, {"7", run_parallel_topic}}; }

}  // namespace volt::testing
