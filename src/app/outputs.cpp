#include "app/outputs.h"

#include <stdexcept>

namespace volt {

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

}  // namespace volt
