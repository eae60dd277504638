#include <iostream>

#include "app/run.h"

namespace volt {

// The program built without a window (-DVOLTARIKUM_WINDOW=OFF, and the browser build, whose page starts its runs
// itself): a window run says so instead.
namespace {

int no_window() {
  std::cerr << "voltarikum: built without a window; run it with --headless, or use the web build\n";
  return exit_no_display;
}

}  // namespace

int run_desktop(const Options&, KeyScript) { return no_window(); }

int run_desktop_lesson(const Options&, const Lesson&) { return no_window(); }

}  // namespace volt
