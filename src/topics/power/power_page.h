#pragma once
// Menu key "8": AC power. The phasors and curves of u and i, the power curve p(t) = u(t) * i(t) with its mean,
// the power triangle of S, P and Q, and the computed powers.

#include "shell/program.h"
#include "shell/signal_steps.h"
#include "topics/power/power_values.h"

namespace volt {

struct PowerPage {
  // The common frequency and the steps and limits of the signal keys, which are those of the amplitude page.
  SignalSteps settings;
  // Computed by the triangle; the mean-power line and the results of the same pass use it.
  PowerTriangle triangle;
};

// One pass: every panel but the frame, the texts and the footer drawn anew with the current values.
void power_cycle(Program& program, PowerPage& page);

// Returns on Enter.
void run_power_topic(Program& program);

}  // namespace volt
