#include "topics/reactance/series_lc_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shell/topic_frame.h"
#include "shell/scales.h"

namespace volt {

namespace {


constexpr std::array<float, 3> frequency_range_bounds = {800, 1500, 4000};
constexpr std::array<float, 4> frequency_ranges = {1000, 2000, 5000, 10000};
constexpr std::array<float, 5> reactance_range_bounds = {1000, 2000, 5000, 10000, 20000};
constexpr std::array<float, 6> reactance_ranges = {1000, 2000, 5000, 10000, 20000, 50000};

// The cursor's lowest frequency puts Xc at 1/0.9 of the range, 222 pixels: the Xc pointer then just fits below
// the zero line.
constexpr double lowest_cursor_share = 0.9;
constexpr double resonance_ohms = 1;
constexpr double cursor_step_hz = 10;

// The diagram: 400 pixels of frequency from x = 15, 200 pixels of reactance either way from the zero line.
constexpr double frequency_axis_left = 15;
constexpr double frequency_axis_pixels = 400;
constexpr double reactance_axis_pixels = 200;
constexpr double longest_pointer = 223;

constexpr float start_voltage = 10;
constexpr SteppedRange amplitude_range{1, 30, 0.1};

SteppedRange cursor_range(const SeriesLcValues& v) {
  return {v.scales.lowest_cursor_frequency, v.scales.frequency_range, cursor_step_hz};
}

}  // namespace

SeriesLcValues series_lc_start_values() {
  SeriesLcValues v;
  retune(v);
  return v;
}

SignalSelection series_lc_start_signals() {
  return {.selected_signal = SignalSelection::voltage,
          .voltage_amplitude = start_voltage,
          .working_amplitude = start_voltage};
}

float resonance_frequency(const CoilAndCapacitor& parts) {
  return stored_value(1 / (two_pi_value * std::sqrt(double{parts.capacitance} * parts.inductance)));
}

float series_lc_frequency_range(float f0) {
  return pick_scale(f0, {frequency_range_bounds, frequency_ranges, BoundRule::at_most});
}

float series_lc_reactance_range(float xc_at_eighth) {
  return pick_scale(xc_at_eighth, {reactance_range_bounds, reactance_ranges, BoundRule::at_most});
}

SeriesLcScales series_lc_scales(const CoilAndCapacitor& parts, float f0) {
  SeriesLcScales s;
  // The frequency axis follows the resonance, not the cursor.
  s.frequency_range = series_lc_frequency_range(f0);
  const float xc_at_eighth = stored_value(1 / (two_pi_value * (s.frequency_range / 8.0) * parts.capacitance));
  s.reactance_range = series_lc_reactance_range(xc_at_eighth);
  s.lowest_cursor_frequency =
      stored_value(lowest_cursor_share / (two_pi_value * parts.capacitance * double{s.reactance_range}));
  return s;
}

SeriesLcReactances series_lc_reactances(const CoilAndCapacitor& parts, float frequency) {
  SeriesLcReactances r;
  r.xl = stored_value(two_pi_value * frequency * parts.inductance);
  r.xc = stored_value(1 / (two_pi_value * frequency * parts.capacitance));
  r.xlc = stored_value(double{r.xl} - r.xc);
  return r;
}

SeriesLcPointers series_lc_pointers(const SeriesLcValues& v) {
  const double pixels_per_ohm = reactance_axis_pixels / v.scales.reactance_range;
  const double omega = two_pi_value * v.cursor_frequency;
  SeriesLcPointers p;
  p.xl = stored_value(std::min(pixels_per_ohm * omega * v.parts.inductance, longest_pointer));
  p.xc = stored_value(pixels_per_ohm / (omega * v.parts.capacitance));
  p.xlc = stored_value(std::min(double{p.xl} - p.xc, longest_pointer));
  return p;
}

XlLineEnd xl_line_end(const SeriesLcValues& v) {
  const SeriesLcScales& s = v.scales;
  const double f0 = v.resonance_frequency;
  // XL at the end of the frequency axis, in pixels.
  XlLineEnd end{.x = static_cast<float>(frequency_axis_left + frequency_axis_pixels),
                .height = stored_value(reactance_axis_pixels * s.frequency_range *
                                       (two_pi_value * f0 * v.parts.inductance) / f0 / s.reactance_range)};
  if (end.height > reactance_axis_pixels) {
    end.x = stored_value(end.x - (end.height - reactance_axis_pixels) * frequency_axis_pixels / end.height);
    end.height = static_cast<float>(reactance_axis_pixels);
  }
  return end;
}

bool is_resonant(float xlc) { return std::abs(double{xlc}) <= resonance_ohms; }

void cursor_frequency_up(SeriesLcValues& v) { v.cursor_frequency = step_up(v.cursor_frequency, cursor_range(v)); }

void cursor_frequency_down(SeriesLcValues& v) {
  v.cursor_frequency = step_down(v.cursor_frequency, cursor_range(v));
}

void retune(SeriesLcValues& v) {
  v.resonance_frequency = resonance_frequency(v.parts);
  v.cursor_frequency = v.resonance_frequency;
  // The scales the next redraw will choose. While F12 holds the page, further keys run without a redraw in
  // between, and Left or Right must not keep the cursor within the scales of the old L and C: it would then lie
  // off the new axis, and the Xc pointer would reach far below the strip.
  v.scales = series_lc_scales(v.parts, v.resonance_frequency);
}

void series_lc_amplitude_up(SignalSelection& s) {
  s.working_amplitude = step_up(s.working_amplitude, amplitude_range);
  store_working_amplitude(s);
}

void series_lc_amplitude_down(SignalSelection& s) {
  s.working_amplitude = step_down(s.working_amplitude, amplitude_range);
  store_working_amplitude(s);
}

}  // namespace volt
