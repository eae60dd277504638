#pragma once
// The F10 dialog of the amplitude page: a second voltage and current with their phases, typed in and drawn into
// the lower graph beside what earlier entries drew there.

#include "shell/program.h"

namespace volt {

// The lower graph and its phasor circle, which the amplitude page draws once per visit.
inline constexpr double amplitude_lower_zero_y = 340;
inline constexpr double amplitude_lower_phasor_x = 90;
inline constexpr double amplitude_lower_phasor_y = 340;

// U2 in V, I2 in mA, phases in degrees; the shown values are what the dialog displays before the first answer.
struct SecondSignals {
  float voltage = 0;
  float voltage_phase = 0;
  float current = 0;
  float current_phase = 0;
  float shown_voltage = 0;
  float shown_voltage_phase = 0;
  float shown_current = 0;
  float shown_current_phase = 0;
};

// The largest U2 or I2 taken; a larger answer becomes this. Negative answers are taken down to its negative, so
// a reversed pointer and curve stay inside the lower phasor circle and graph as well.
inline constexpr float second_signal_limit = 100;

// Asks for U2, phi(U2), I2 and phi(I2) and draws their pointers and curves at the page's frequency factor. A U2
// of 0 (an empty answer too) leaves for the main menu at once (ReturnToMenu); an I2 of 0 asks again from U2. The
// frequency is read when each curve is drawn: F5/F6 still act while an answer is typed.
void enter_second_signals(Program& program, SecondSignals& signals, const float& frequency);

}  // namespace volt
