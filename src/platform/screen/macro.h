#pragma once
// The drawing-macro language: pen moves, rotation, macro colour and flood fill, as compact strings such as
// "TA270R40TA290NL6TA250NL6". Arguments written "=" take the next value of the list, rounded ties to even.

#include <span>
#include <string_view>

#include "platform/screen/canvas.h"

namespace volt {

// Kept between calls: colour set by "C", rotation set by "TA".
struct MacroState {
  int colour = 15;
  int rotation_degrees = 0;
};

// Called after every macro command, so key traps can run in the middle of a long macro.
class StepObserver {
 public:
  virtual void after_step() = 0;

 protected:
  ~StepObserver() = default;
};

// Runs the macro text on the canvas. Malformed text is skipped command by command, never an error; a rotation
// outside -360 ... 360 is reduced modulo 360. Missing "=" values count as 0.
void run_macro(Canvas& canvas, MacroState& state, std::string_view text, std::span<const double> values,
               StepObserver* observer);

}  // namespace volt
