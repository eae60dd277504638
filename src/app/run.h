#pragma once

#include "app/command_line.h"
#include "platform/platform.h"

namespace volt {

// Runs the program on the platform until it ends; returns the exit status.
int run_program(Platform& platform);

// Everything main does after splitting the arguments: returns the exit status.
int run_with_arguments(std::span<const std::string_view> arguments);

}  // namespace volt
