#pragma once

#include <span>
#include <string_view>

#include "app/command_line.h"
#include "app/outputs.h"
#include "platform/platform.h"
#include "shell/program.h"

namespace volt {

// The pages behind the menu keys, besides the menu's own: the table every list of the program's pages is made
// from or checked against.
MenuTable program_pages();

// Runs the program on the platform until it ends and records how in the trace; returns the exit status.
int run_program(Platform& platform);

enum class RunKind { headless, window };

// Sets the platform up for a run of the kind: the script, settle time and time limit of the options, the trace.
void configure_run(Platform& platform, const Options& options, KeyScript script, TraceSink* trace, RunKind kind);

// A lesson (--lesson): headless every step's outputs, in a window stepped by the presenter's keys.
int run_lesson(const Options& options);

// The program on the host with the run settings of the command line: the key script, the settle time and the
// time limit (a headless run always has both, a window only when they are asked for), and the outputs, which are
// written when the run has ended. A watcher, when given, follows what is drawn in place of the trace file (the
// web page's reader). Returns the exit status.
int run_on_host(Host& host, Outputs& outputs, const Options& options, KeyScript script, RunKind kind,
                TraceSink* watcher = nullptr);

struct Lesson;
// A lesson in a desktop window, stepped by the presenter's keys; returns the exit status.
int run_desktop_lesson(const Options& options, const Lesson& lesson);

// The run in a desktop window; returns the exit status (exit_no_display when no window can be opened).
int run_desktop(const Options& options, KeyScript script);

// Everything main does after splitting the arguments: returns the exit status.
int run_with_arguments(std::span<const std::string_view> arguments);

}  // namespace volt
