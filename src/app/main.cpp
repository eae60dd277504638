#include <string_view>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return volt::run_with_arguments(arguments);
}
