// The drawing-macro interpreter on arbitrary text and "=" values (NaN, infinities and huge numbers included).
// It must never fault, must end after at most one step per character, and must leave its state in range.
// Input: one byte giving the number of "=" values (0-6), their bit patterns (8 bytes each), then the text.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/screen/canvas.h"
#include "platform/screen/macro.h"

namespace {

class StepCounter final : public volt::StepObserver {
 public:
  void after_step() override { ++steps; }
  std::size_t steps = 0;
};

// The screen is large; one is kept for the whole run and cleared before each input.
volt::Canvas& shared_canvas() {
  static volt::Canvas canvas;
  return canvas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<double> values(std::min<std::size_t>(data[0] % 7, (size - 1) / sizeof(double)));
  if (!values.empty()) std::memcpy(values.data(), data + 1, values.size() * sizeof(double));
  const std::size_t text_start = 1 + values.size() * sizeof(double);
  const std::string text(reinterpret_cast<const char*>(data) + text_start, size - text_start);
  volt::MacroState state;

  volt::Canvas& canvas = shared_canvas();
  canvas.clear();
  StepCounter counter;
  volt::run_macro(canvas, state, text, values, &counter);

  FUZZ_CHECK(counter.steps <= text.size());
  FUZZ_CHECK(state.rotation_degrees > -360 && state.rotation_degrees < 360);
  FUZZ_CHECK(state.colour >= 0 && state.colour < 16);
  const volt::Point pen = canvas.pen();
  FUZZ_CHECK(std::abs(pen.x) <= volt::far_coordinate && std::abs(pen.y) <= volt::far_coordinate);
  return 0;
}
