#include <iostream>

#include "app/run.h"

namespace volt {

int run_desktop(const Options&, KeyScript) {
  std::cerr << "voltarikum: this build has no window; run it with --headless, or use the web build\n";
  return exit_no_display;
}

}  // namespace volt
