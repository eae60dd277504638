#include "app/outputs.h"

#include <vector>

#include "hosts/common/indexed_png.h"

namespace volt {

Outputs::Outputs(const Options& options) {
  if (options.screenshot) screenshot_ = std::make_unique<OutputFile>(*options.screenshot);
  if (options.trace) {
    trace_file_ = std::make_unique<OutputFile>(*options.trace);
    trace_ = std::make_unique<JsonTraceWriter>(trace_file_->stream());
  }
}

void Outputs::write(const Platform& platform) {
  std::vector<OutputFile*> files;
  if (screenshot_) {
    screenshot_->write(encode_indexed_png(platform.frame()));
    files.push_back(screenshot_.get());
  }
  if (trace_file_) files.push_back(trace_file_.get());
  // The run is over: once its outputs are in place its status stands, whatever signal comes.
  commit_together(files, SignalsAfterwards::held_until_exit);
}

}  // namespace volt
