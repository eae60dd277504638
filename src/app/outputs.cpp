#include "app/outputs.h"

#include <vector>

namespace volt {

Outputs::Outputs(const Options& options) {
  if (options.screenshot) {
    screenshot_ = std::make_unique<OutputFile>(*options.screenshot);
    picture_ = PictureChoice{picture_format_of(*options.screenshot), options.picture_scale};
  }
  if (options.trace) {
    trace_file_ = std::make_unique<OutputFile>(*options.trace);
    trace_ = std::make_unique<JsonTraceWriter>(trace_file_->stream());
  }
}

void Outputs::write(const Platform& platform) {
  std::vector<OutputFile*> files;
  if (screenshot_) {
    screenshot_->write(picture_file(platform.frame(), picture_));
    files.push_back(screenshot_.get());
  }
  if (trace_file_) files.push_back(trace_file_.get());
  // The run is over: once its outputs are in place its status stands, whatever signal comes.
  commit_together(files, SignalsAfterwards::held_until_exit);
}

}  // namespace volt
