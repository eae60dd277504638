#include "app/run.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "hosts/headless/headless_host.h"
#include "hosts/headless/png_file.h"
#include "platform/text/font.h"

namespace volt {

namespace {

#ifndef VOLTARIKUM_VERSION
#define VOLTARIKUM_VERSION "0"
#endif

// A read of the empty keyboard lets this much virtual time pass in a headless run.
constexpr std::int64_t headless_empty_read_pause_us = 1000;

void register_program_fonts(Platform& p) {
  p.register_font(31, builtin_font(BuiltinFont::heading31));
  p.register_font(32, builtin_font(BuiltinFont::small32));
  p.register_font(35, builtin_font(BuiltinFont::body35));
}

// The screen the program shows until its pages exist: the title bar on the light grey page.
void show_start_screen(Platform& p) {
  p.set_graphics_mode();
  p.clear_screen();
  p.set_colour(15, 7);
  p.fill_box(0, 0, 639, 16, 1);
  p.draw_text(2, 70, 15, 31, 1, " >>>>>                 Voltarikum                 <<<<< ");
  p.draw_box(0, 0, 639, 479);
}

std::string read_key_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CommandLineError("cannot read the key file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw CommandLineError("cannot read the key file " + path);
  return text.str();
}

// The output files, created at the start so that an unwritable one is reported before the run.
struct Outputs {
  std::unique_ptr<AtomicFile> screenshot;
  std::unique_ptr<AtomicFile> trace_file;
  std::ofstream trace_stream;
  std::unique_ptr<JsonTraceWriter> trace;

  explicit Outputs(const Options& options) {
    if (options.screenshot) screenshot = std::make_unique<AtomicFile>(*options.screenshot);
    if (options.trace) {
      trace_file = std::make_unique<AtomicFile>(*options.trace);
      trace_stream.open(trace_file->temporary_path(), std::ios::binary | std::ios::trunc);
      if (!trace_stream) throw std::runtime_error("cannot write " + *options.trace);
      trace = std::make_unique<JsonTraceWriter>(trace_stream);
    }
  }

  void write(const Platform& p, const Options& options) {
    if (trace_file) {
      trace_stream.close();
      if (!trace_stream) throw std::runtime_error("cannot write " + *options.trace);
      trace_file->commit();
    }
    if (screenshot) {
      screenshot->write_all(encode_indexed_png(p.frame()));
      screenshot->commit();
    }
  }
};

int run_headless(const Options& options, KeyScript script) {
  Outputs outputs(options);
  HeadlessHost host;
  // The platform is large (it holds the screen); keep it off the stack.
  auto platform = std::make_unique<Platform>(host);
  platform->set_key_script(std::move(script));
  platform->set_settle_seconds(options.settle_seconds);
  platform->set_time_limit_seconds(options.max_seconds);
  platform->set_empty_read_pause_us(headless_empty_read_pause_us);
  platform->set_trace(outputs.trace.get());
  const int status = run_program(*platform);
  platform->trace_exit();
  outputs.write(*platform, options);
  return status;
}

}  // namespace

int run_program(Platform& platform) {
  try {
    register_program_fonts(platform);
    show_start_screen(platform);
    for (;;) {
      platform.wait_for_key();
      while (!platform.read_key().empty()) {
      }
    }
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

  if (!options.headless) {
    std::cerr << "voltarikum: this build has no window; run it with --headless, or use the web build\n";
    return exit_no_display;
  }
  try {
    return run_headless(options, std::move(script));
  } catch (const std::exception& e) {
    std::cerr << "voltarikum: " << e.what() << "\n";
    return exit_bad_argument;
  }
}

}  // namespace volt
