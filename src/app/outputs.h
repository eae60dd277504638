#pragma once
// The files a run leaves behind: the last screen and the trace. Both are created as temporary files before the
// run starts, so that an unwritable one is reported at once, and become their files together when it has ended.

#include <memory>

#include "app/command_line.h"
#include "hosts/common/output_file.h"
#include "hosts/common/picture_file.h"
#include "platform/platform.h"

namespace volt {

class Outputs {
 public:
  explicit Outputs(const Options& options);
  // The trace to hand to the platform; null without --trace.
  TraceSink* trace() const { return trace_.get(); }
  // Ends the trace, encodes the platform's current screen and puts both files in place, or neither.
  void write(const Platform& platform);

 private:
  std::unique_ptr<OutputFile> screenshot_;
  PictureChoice picture_;
  std::unique_ptr<OutputFile> trace_file_;
  std::unique_ptr<JsonTraceWriter> trace_;
};

}  // namespace volt
