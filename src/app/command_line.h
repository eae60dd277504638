#pragma once
// The command line. Tests and tools rely on it, so its names and exit statuses do not change.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace volt {

struct Options {
  bool headless = false;
  std::optional<std::string> keys;       // the script itself
  std::optional<std::string> keys_file;  // or a file holding it
  std::optional<std::string> lesson;     // or a lesson, each step its own script
  std::optional<std::string> screenshot;
  std::optional<std::string> trace;
  // A headless lesson's pictures and traces, one file per step.
  std::optional<std::string> screenshot_dir;
  std::optional<std::string> trace_dir;
  // A headless key script's computed values covered in its picture and trace.
  bool hide_values = false;
  // Unset: a headless run uses the defaults below; a window runs on until the user ends it.
  std::optional<double> settle_seconds;
  std::optional<double> max_seconds;
  std::optional<int> scale;
  // File pixels a side per program pixel in every picture saved: --screenshot, a lesson's pictures, the Print key.
  int picture_scale = 1;
  bool fullscreen = false;
  bool mute = false;
  bool help = false;
  bool version = false;
};

// A bad argument, with the one line to print.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr double default_settle_seconds = 2;
inline constexpr double default_max_seconds = 3600;

// Exit statuses.
inline constexpr int exit_ok = 0;
inline constexpr int exit_no_display = 1;
inline constexpr int exit_bad_argument = 2;
inline constexpr int exit_time_limit = 3;
// As for an output that cannot be written: the run did not get done, and its outputs are as they were.
inline constexpr int exit_out_of_memory = 2;

Options parse_command_line(std::span<const std::string_view> arguments);
std::string usage_text();

}  // namespace volt
