#include "app/run.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <system_error>

#include "hosts/headless/headless_host.h"
#include "shell/main_menu.h"
#include "topics/circuits/parallel_page.h"
#include "topics/circuits/series_page.h"
#include "topics/generation/single_phase.h"
#include "topics/generation/three_phase.h"
#include "topics/power/power_page.h"
#include "topics/quantities/quantities_choice.h"
#include "topics/reactance/reactance_choice.h"
#include "topics/reactance/rlc_page.h"

namespace volt {

#ifndef VOLTARIKUM_VERSION
#define VOLTARIKUM_VERSION "0"
#endif

// A new page is its folder under topics/ and one row here (docs/ARCHITECTURE.md).
MenuTable program_pages() {
  return {
      {"1", run_single_phase_topic},
      {"2", run_three_phase_topic},
      {"3", choose_quantities_page},
      {"4", run_rlc_page},
      {"5", choose_reactance_page},
      {"6", run_series_topic},
      {"7", run_parallel_topic},
      {"8", run_power_topic},
  };
}

namespace {

// Far beyond any script a person writes (a million presses take 2 MB); a bigger file is most likely not a key
// script at all (a device such as /dev/zero would never end).
constexpr std::size_t max_key_file_bytes = 16 * 1024 * 1024;

std::string read_key_file(const std::string& path) {
  const std::string name = message_excerpt(path);
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw CommandLineError("the key file " + name + " is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandLineError("cannot read the key file " + name);
  std::string text;
  // Room for the whole file at once: grown by doubling, the text could take twice its size.
  if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error)
    text.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, max_key_file_bytes + 1)));
  std::array<char, 65536> chunk{};
  while (in) {
    in.read(chunk.data(), chunk.size());
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > max_key_file_bytes)
      throw CommandLineError("the key file " + name + " is larger than " +
                             std::to_string(max_key_file_bytes / (1024 * 1024)) + " MB");
  }
  if (in.bad()) throw CommandLineError("cannot read the key file " + name);
  return text;
}

// A read of the empty keyboard lets this much program time pass, so that a page polling the keyboard neither
// hangs a headless run nor keeps a core busy in a window.
constexpr std::int64_t empty_read_pause_us = 1000;

}  // namespace

void configure_run(Platform& platform, const Options& options, KeyScript script, TraceSink* trace, RunKind kind) {
  platform.set_key_script(std::move(script));
  if (kind == RunKind::headless) {
    platform.set_settle_seconds(options.settle_seconds.value_or(default_settle_seconds));
    platform.set_time_limit_seconds(options.max_seconds.value_or(default_max_seconds));
  } else {
    platform.set_settle_seconds(options.settle_seconds);
    platform.set_time_limit_seconds(options.max_seconds);
  }
  platform.set_empty_read_pause_us(empty_read_pause_us);
  platform.set_trace(trace);
  if (options.hide_values) platform.set_computed_values(ComputedValues::covered);
}

namespace {

int run_headless(const Options& options, KeyScript script) {
  Outputs outputs(options);
  HeadlessHost host;
  return run_on_host(host, outputs, options, std::move(script), RunKind::headless);
}

}  // namespace

int run_program(Platform& platform) {
  try {
    Program program(platform, program_pages());
    start_program(program);
  } catch (const EndProgram& end) {
    platform.trace_exit(end.by);
    return end.exit_status;
  }
}

int run_on_host(Host& host, Outputs& outputs, const Options& options, KeyScript script, RunKind kind,
                TraceSink* watcher) {
  // The platform is large (it holds the screen); keep it off the stack.
  auto platform = std::make_unique<Platform>(host);
  configure_run(*platform, options, std::move(script), watcher != nullptr ? watcher : outputs.trace(), kind);
  const int status = run_program(*platform);
  outputs.write(*platform);
  return status;
}

namespace {

// The one line of a run that could not go on; every message is shown as the sanitiser shows text, so that nothing
// a file name, a library or the system puts into it breaks the line.
int say_failure(const std::string& what) {
  std::cerr << "voltarikum: " << message_line(what) << "\n";
  return exit_bad_argument;
}

// Out of memory where it could still unwind (libpng's allocations): whatever the outputs were, they still are.
int say_out_of_memory(const Options& options) {
  const bool outputs = options.screenshot || options.trace;
  std::cerr << "voltarikum: out of memory" << (outputs ? "; the output files are as they were" : "") << "\n";
  return exit_out_of_memory;
}

}  // namespace

int run_with_arguments(std::span<const std::string_view> arguments) {
  Options options;
  KeyScript script;
  try {
    options = parse_command_line(arguments);
    if (options.help) {
      std::cout << usage_text();
      return exit_ok;
    }
    if (options.version) {
      std::cout << "voltarikum " << VOLTARIKUM_VERSION << "\n";
      return exit_ok;
    }
    if (options.keys) script = KeyScript::parse(*options.keys);
    if (options.keys_file) script = KeyScript::parse(read_key_file(*options.keys_file));
  } catch (const std::bad_alloc&) {
    return say_out_of_memory(options);
  } catch (const std::exception& e) {
    return say_failure(e.what());
  }

  try {
    if (options.lesson) return run_lesson(options);
    if (!options.headless) return run_desktop(options, std::move(script));
    return run_headless(options, std::move(script));
  } catch (const std::bad_alloc&) {
    return say_out_of_memory(options);
  } catch (const std::exception& e) {
    return say_failure(e.what());
  }
}

}  // namespace volt
