/*
 * Steps the selected signal's working amplitude and phase, and the common frequency factor, by the
 * amounts in SignalSteps. An amplitude or phase step changes the working copy, corrects it at the
 * limit and only then stores it, so the selected signal receives the corrected value.
 */
#include "shell/signal_steps.h"

#include "shell/topic_frame.h"

namespace volt {

namespace {

constexpr float highest_phase = 359;
constexpr float lowest_phase = -90;
// Right below the lowest phase goes on from the top of the turn, so the phase never shows -91.
constexpr float phase_after_lowest = 269;
constexpr float highest_frequency = 6;
constexpr float lowest_frequency = 0.3f;
constexpr double frequency_step = 0.1;

}  // namespace

void amplitude_up(SignalSelection& s, const SignalSteps& v) {
  s.working_amplitude = stored_value(static_cast<double>(s.working_amplitude) + v.amplitude_step);
  if (s.working_amplitude > v.amplitude_limit) s.working_amplitude = v.amplitude_limit;
  store_working_amplitude(s);
}

void amplitude_down(SignalSelection& s, const SignalSteps& v) {
  s.working_amplitude = stored_value(static_cast<double>(s.working_amplitude) - v.amplitude_step);
  if (s.working_amplitude < 0) s.working_amplitude = 0;
  store_working_amplitude(s);
}

// With a step of 1 the phase runs 358, 359, 0. A larger step drops the excess: 355 + 10 becomes 0,
// not 5.
void phase_left(SignalSelection& s, const SignalSteps& v) {
  s.working_phase = stored_value(static_cast<double>(s.working_phase) + v.phase_step);
  if (s.working_phase > highest_phase) s.working_phase = 0;
  store_working_phase(s);
}

void phase_right(SignalSelection& s, const SignalSteps& v) {
  s.working_phase = stored_value(static_cast<double>(s.working_phase) - v.phase_step);
  if (s.working_phase < lowest_phase) s.working_phase = phase_after_lowest;
  store_working_phase(s);
}

void frequency_up(SignalSteps& v) {
  v.frequency = stored_value(v.frequency + frequency_step * v.frequency_step_factor);
  if (v.frequency > highest_frequency) v.frequency = highest_frequency;
}

// The floor also keeps the factor above zero, which quantities_curve_y needs because it divides by
// the frequency.
void frequency_down(SignalSteps& v) {
  v.frequency = stored_value(v.frequency - frequency_step * v.frequency_step_factor);
  if (v.frequency < lowest_frequency) v.frequency = lowest_frequency;
}

}  // namespace volt
