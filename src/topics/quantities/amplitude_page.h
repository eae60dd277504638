#pragma once
// The first page of the characteristic quantities: a voltage and a current as pointers and sine curves, with
// their amplitudes, phases, the common frequency and one period marked; F10 adds a second pair below.

#include "shell/program.h"
#include "shell/signal_steps.h"
#include "topics/quantities/second_signal.h"

namespace volt {

// The page's values besides the voltage and current, which live in the program's signal selection.
struct AmplitudePageValues : SignalSteps {
  SecondSignals second;
};

// Where one period of the voltage curve is marked: two verticals at x1 and x2 from top to bottom, and "T".
struct PeriodMarks {
  double x1 = 0;
  double x2 = 0;
  int top = 0;
  int bottom = 0;
  int text_x = 0;
  int text_y = 0;
};
PeriodMarks period_marks(float voltage_phase, float frequency);

// Menu key "3", then "a". Returns on Enter; a U2 of 0 in the F10 dialog leaves for the menu directly.
void run_quantities_page(Program& program);

}  // namespace volt
