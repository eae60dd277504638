/*
 * Hands the command line, without the program's own name, to run_with_arguments and exits with its
 * status.
 */
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "hosts/common/output_file.h"

int main(int argc, char** argv) {
  volt::end_cleanly_on_every_way_out(volt::exit_out_of_memory);
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return volt::run_with_arguments(arguments);
}
