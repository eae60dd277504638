#pragma once
// A program run with the two circuit pages behind menu keys "6" and "7".

#include "support/program_run.h"
#include "support/screen_checks.h"
#include "topics/circuits/parallel_page.h"
#include "topics/circuits/series_page.h"

namespace volt::testing {

inline MenuPages circuit_pages() { return MenuPages{.series = run_series_topic, .parallel = run_parallel_topic}; }

}  // namespace volt::testing
