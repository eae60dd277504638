#pragma once

#include <span>
#include <string_view>

#include "app/command_line.h"
#include "platform/platform.h"

namespace volt {

// Runs the program on the platform until it ends; returns the exit status.
int run_program(Platform& platform);

// The run in a desktop window; returns the exit status (exit_no_display when no window can be opened).
int run_desktop(const Options& options, KeyScript script);

// Everything main does after splitting the arguments: returns the exit status.
int run_with_arguments(std::span<const std::string_view> arguments);

}  // namespace volt
