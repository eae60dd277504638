#include "app/run.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "hosts/headless/headless_host.h"
#include "app/outputs.h"
#include "shell/main_menu.h"

namespace volt {

namespace {

#ifndef VOLTARIKUM_VERSION
#define VOLTARIKUM_VERSION "0"
#endif

// The pages behind the menu keys, as far as they are built.
MenuPages program_pages() { return MenuPages{}; }

std::string read_key_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandLineError("cannot read the key file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw CommandLineError("cannot read the key file " + path);
  return text.str();
}

int run_headless(const Options& options, KeyScript script) {
  Outputs outputs(options);
  HeadlessHost host;
  // The platform is large (it holds the screen); keep it off the stack.
  auto platform = std::make_unique<Platform>(host);
  configure_run(*platform, options, std::move(script), outputs.trace(), RunKind::headless);
  const int status = run_program(*platform);
  platform->trace_exit();
  outputs.write(*platform);
  return status;
}

}  // namespace

int run_program(Platform& platform) {
  try {
    Program program(platform, program_pages());
    start_program(program);
  } catch (const EndProgram& end) {
    return end.exit_status;
  }
}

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
  } catch (const std::exception& e) {
    std::cerr << "voltarikum: " << e.what() << "\n";
    return exit_bad_argument;
  }

  try {
    if (!options.headless) return run_desktop(options, std::move(script));
    return run_headless(options, std::move(script));
  } catch (const std::exception& e) {
    std::cerr << "voltarikum: " << e.what() << "\n";
    return exit_bad_argument;
  }
}

}  // namespace volt
