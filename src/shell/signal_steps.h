#pragma once
// The signal keys of the sine-graph pages (the amplitude page and the power page): the selected signal's
// amplitude on Up/Down and its phase on Left/Right, the common frequency factor on F5/F6.

#include "shell/program.h"

namespace volt {

struct SignalSteps {
  float amplitude_limit = 80;  // pixels: 100 V or 100 mA
  float amplitude_step = 1;
  float phase_step = 1;
  float frequency = 1;  // one period per 360 degrees of the time axis
  float frequency_step_factor = 1;
};

void amplitude_up(SignalSelection& s, const SignalSteps& v);
void amplitude_down(SignalSelection& s, const SignalSteps& v);
void phase_left(SignalSelection& s, const SignalSteps& v);
void phase_right(SignalSelection& s, const SignalSteps& v);
void frequency_up(SignalSteps& v);
void frequency_down(SignalSteps& v);

}  // namespace volt
