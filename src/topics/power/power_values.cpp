/*
 * Turns the pixel amplitudes and degree phases of the signal selection into powers, once in pixels
 * for drawing and once in volts, milliamperes and watts for the result lines. The triangle has to
 * be computed first, because its delta and s feed the mean-power line and the results. Apart from
 * the phase key, the functions return new values and leave the selection alone.
 */
#include "topics/power/power_values.h"

#include <cmath>

#include "shell/topic_frame.h"

namespace volt {

namespace {
constexpr float phase_step = 1;
constexpr float full_turn = 360;
// The rms factor is the one the page has always used, not 1/sqrt(2).
constexpr double rms_factor = 0.707;
// 80 x 80 pixels of voltage and current make an apparent-power pointer of 80 pixels.
constexpr double pixels_per_product = 125;
constexpr double milli = 1000;
}  // namespace

// The wrap at 0 keeps the phase from going negative here, whereas phase_right of the amplitude
// page runs on down to -90.
void power_phase_right(SignalSelection& s) {
  s.working_phase = stored_value(static_cast<double>(s.working_phase) - phase_step);
  if (s.working_phase < 0) s.working_phase = stored_value(static_cast<double>(s.working_phase) + full_turn);
  store_working_phase(s);
}

PowerTriangle compute_power_triangle(const SignalSelection& s) {
  PowerTriangle t;
  t.delta = stored_value(static_cast<double>(s.voltage_phase) - s.current_phase);
  const double voltage = amplitude_units_per_pixel * s.voltage_amplitude;
  t.s = stored_value(voltage * s.current_amplitude * amplitude_units_per_pixel / pixels_per_product);
  t.p = stored_value(std::cos(radians(t.delta)) * t.s);
  t.q = stored_value(std::sin(radians(t.delta)) * t.s);
  return t;
}

ArrowheadAngles power_arrowhead_angles(float delta) {
  ArrowheadAngles head = arrowhead_angles(delta);
  if (head.lower < -full_turn) head.lower = stored_value(static_cast<double>(head.lower) + full_turn);
  return head;
}

float shown_power_phase(float delta) {
  return delta > 180 ? stored_value(static_cast<double>(delta) - full_turn) : delta;
}

float mean_power_height(const SignalSelection& s, float apparent_length) {
  // The sign of the difference does not matter to the cosine. A length of 80 at 60 degrees gives
  // 80 / 2 * 0.5 = 20 pixels.
  const double difference = std::abs(static_cast<double>(s.voltage_phase) - s.current_phase);
  return stored_value(apparent_length / 2.0 * std::cos(radians(difference)));
}

PowerResults compute_power_results(const SignalSelection& s, float delta) {
  PowerResults r;
  r.ueff = stored_value(amplitude_units_per_pixel * s.voltage_amplitude * rms_factor);
  r.ieff = stored_value(amplitude_units_per_pixel * s.current_amplitude * rms_factor);
  // Volts times milliamperes are thousandths of a VA: 80 pixels each give 70.7 * 70.7 / 1000,
  // about 5.0 VA.
  r.sva = stored_value(static_cast<double>(r.ieff) * r.ueff / milli);
  r.cos_delta = stored_value(std::cos(radians(delta)));
  r.sin_delta = stored_value(std::sin(radians(delta)));
  r.p = stored_value(static_cast<double>(r.cos_delta) * r.sva);
  r.q = stored_value(static_cast<double>(r.sin_delta) * r.sva);
  r.phi_s = shown_power_phase(delta);
  return r;
}

}  // namespace volt
