/*
 * Installs the signal handlers before any output file is opened, then runs the arguments.
 */
#include <string_view>
#include <vector>

#include "app/run.h"
#include "hosts/common/output_file.h"

int main(int argc, char** argv) {
  volt::end_cleanly_on_signals();
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return volt::run_with_arguments(arguments);
}
