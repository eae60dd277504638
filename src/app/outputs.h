#pragma once
// The files a run leaves behind: the last screen and the trace. They are opened before the run starts, so that
// an unwritable one is reported at once, and written only when the run has ended.

#include <fstream>
#include <memory>

#include "app/command_line.h"
#include "hosts/headless/png_file.h"
#include "platform/platform.h"

namespace volt {

class Outputs {
 public:
  explicit Outputs(const Options& options);
  // The trace to hand to the platform; null without --trace.
  TraceSink* trace() const { return trace_.get(); }
  // Closes the trace and writes the screenshot of the platform's current screen.
  void write(const Platform& platform);

 private:
  Options options_;
  std::unique_ptr<AtomicFile> screenshot_;
  std::unique_ptr<AtomicFile> trace_file_;
  std::ofstream trace_stream_;
  std::unique_ptr<JsonTraceWriter> trace_;
};

}  // namespace volt
