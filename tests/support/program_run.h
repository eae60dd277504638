#pragma once
// A whole program run inside the test's process: the shell on a test host with the virtual clock, driven by a
// key script, with every traced text, cell and tone recorded.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/cp437.h"
#include "shell/main_menu.h"
#include "support/test_host.h"

namespace volt::testing {

struct TraceRecord {
  std::string op;  // "text", "cell", "tone", "beep", "exit"
  std::int64_t tick = 0;
  int x = 0, y = 0, font = 0, spacing = 0;
  int row = 0, column = 0;
  int colour = 0;
  int hz = 0;
  double ticks = 0;
  std::string text;  // UTF-8, by the code page 437 table; for "exit" how the run ended
};

class RecordingTrace final : public TraceSink {
 public:
  void text(std::int64_t tick, int x, int y, int font, int colour, int spacing, std::string_view text) override {
    records.push_back({.op = "text", .tick = tick, .x = x, .y = y, .font = font, .spacing = spacing,
                       .colour = colour, .text = cp437_to_unicode_text(text)});
  }
  void cell(std::int64_t tick, int row, int column, int colour, std::string_view text) override {
    records.push_back(
        {.op = "cell", .tick = tick, .row = row, .column = column, .colour = colour, .text = cp437_to_unicode_text(text)});
  }
  void tone(std::int64_t tick, int hz, double ticks) override {
    records.push_back({.op = "tone", .tick = tick, .hz = hz, .ticks = ticks});
  }
  void beep(std::int64_t tick) override { records.push_back({.op = "beep", .tick = tick}); }
  void exit(std::int64_t tick, RunEnd by) override {
    records.push_back({.op = "exit", .tick = tick, .text = std::string(run_end_name(by))});
  }

  // The records with this text (texts and cells), in drawing order.
  std::vector<TraceRecord> with_text(std::string_view text) const {
    std::vector<TraceRecord> found;
    for (const TraceRecord& r : records)
      if (r.text == text && (r.op == "text" || r.op == "cell")) found.push_back(r);
    return found;
  }
  std::vector<int> tones_hz() const {
    std::vector<int> hz;
    for (const TraceRecord& r : records)
      if (r.op == "tone") hz.push_back(r.hz);
    return hz;
  }

  std::vector<TraceRecord> records;
};

class ProgramRun {
 public:
  explicit ProgramRun(MenuTable pages = {}) : program(*platform, std::move(pages)) {}

  // Plays the key script until the run settles or the program ends; returns the exit status.
  int run(std::string_view keys, double settle_seconds = 2, double time_limit_seconds = 600) {
    platform->set_key_script(KeyScript::parse(keys));
    platform->set_settle_seconds(settle_seconds);
    platform->set_time_limit_seconds(time_limit_seconds);
    platform->set_empty_read_pause_us(1000);
    if (record_trace) platform->set_trace(&trace);
    try {
      start_program(program);
    } catch (const EndProgram& end) {
      platform->trace_exit(end.by);
      return end.exit_status;
    }
  }

  int pixel(int x, int y) const { return platform->canvas().pixel(x, y); }
  Rgb background() const { return platform->palette()[0]; }

  bool record_trace = true;
  TestHost host;
  std::unique_ptr<Platform> platform = std::make_unique<Platform>(host);
  RecordingTrace trace;
  Program program;
};

}  // namespace volt::testing
