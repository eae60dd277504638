#include "app/outputs.h"

#include <stdexcept>

namespace volt {

namespace {
// A read of the empty keyboard lets this much program time pass, so that a page polling the keyboard neither
// hangs a headless run nor keeps a core busy in a window.
constexpr std::int64_t empty_read_pause_us = 1000;
}  // namespace

Outputs::Outputs(const Options& options) : options_(options) {
  if (options.screenshot) screenshot_ = std::make_unique<AtomicFile>(*options.screenshot);
  if (options.trace) {
    trace_file_ = std::make_unique<AtomicFile>(*options.trace);
    trace_stream_.open(trace_file_->temporary_path(), std::ios::binary | std::ios::trunc);
    if (!trace_stream_) throw std::runtime_error("cannot write " + *options.trace);
    trace_ = std::make_unique<JsonTraceWriter>(trace_stream_);
  }
}

void Outputs::write(const Platform& platform) {
  if (trace_file_) {
    trace_stream_.close();
    if (!trace_stream_) throw std::runtime_error("cannot write " + *options_.trace);
    trace_file_->commit();
  }
  if (screenshot_) {
    screenshot_->write_all(encode_indexed_png(platform.frame()));
    screenshot_->commit();
  }
}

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
}

}  // namespace volt
