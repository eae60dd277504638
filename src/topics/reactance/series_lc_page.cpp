#include "topics/reactance/series_lc_page.h"

namespace volt {

// Until the series page is built, its choice leads straight back to the main menu.
void run_series_lc_page(Program&) {}

}  // namespace volt
