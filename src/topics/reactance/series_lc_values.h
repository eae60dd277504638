#pragma once
// The values of the series L-C page and what is computed from them: the resonance frequency, the scales of its
// diagram, the reactances at the cursor, and the key operations on them. Nothing here draws.

#include "shell/program.h"
#include "shell/coil_and_capacitor.h"

namespace volt {

// The diagram's scales; the cursor stays between the lowest cursor frequency and the frequency range.
struct SeriesLcScales {
  float frequency_range = 0;          // fs, Hz: right end of the frequency axis
  float reactance_range = 0;          // ohms: 200 pixels of either half of the reactance axis
  float lowest_cursor_frequency = 0;  // fmin, Hz: where Xc is 1/0.9 of the reactance range
};

// One visit of the page, at its start values.
struct SeriesLcValues {
  CoilAndCapacitor parts{.inductance = 0.5f, .capacitance = 5e-7f};
  float resonance_frequency = 0;  // f0, Hz
  float cursor_frequency = 0;     // fc, Hz
  // Those the last redraw used, or after L or C changed those the next one will use; the cursor keys keep
  // within them.
  SeriesLcScales scales;
  // ILc in A, from the last redraw off resonance; at resonance it is not computed anew.
  float current = 0;
};

// The values at entry: the cursor on the resonance frequency, the scales for it.
SeriesLcValues series_lc_start_values();
// The signals at entry: the voltage Uges of 10 V selected (held in volts on this page).
SignalSelection series_lc_start_signals();

// f0 = 1/(2 pi sqrt(LC)).
float resonance_frequency(const CoilAndCapacitor& parts);
// fs for the resonance frequency: 1000, 2000, 5000 or 10000 Hz; each bound belongs to the lower range.
float series_lc_frequency_range(float resonance_frequency);
// The reactance range for Xc at an eighth of the frequency axis: 1000 ... 50000 ohms, each bound belonging to
// the lower range.
float series_lc_reactance_range(float xc_at_eighth);
SeriesLcScales series_lc_scales(const CoilAndCapacitor& parts, float resonance_frequency);

// At a frequency: XL, Xc (both positive) and their signed sum XLc = XL - Xc.
struct SeriesLcReactances {
  float xl = 0;
  float xc = 0;
  float xlc = 0;
};
SeriesLcReactances series_lc_reactances(const CoilAndCapacitor& parts, float frequency);
// Within 1 ohm of zero the circuit counts as resonant: the current is then taken as infinite.
bool is_resonant(float xlc);

// The pointers of the phasor strip at the cursor, in pixels of the diagram's reactance axis: XL and XLc at most
// 223, XLc negative when Xc is the larger; Xc is not capped, the cursor's lowest frequency keeps it within 222.
struct SeriesLcPointers {
  float xl = 0;
  float xc = 0;
  float xlc = 0;
};
SeriesLcPointers series_lc_pointers(const SeriesLcValues& values);

// The XL line runs from the origin (x 15, zero line y 240) to the box's right edge (x 415) or, where it would
// leave the box, to the point where it meets the top edge 200 pixels up.
struct XlLineEnd {
  float x = 0;
  float height = 0;  // pixels above the zero line
};
XlLineEnd xl_line_end(const SeriesLcValues& values);

// Right and Left: 10 Hz, kept within the scales above.
void cursor_frequency_up(SeriesLcValues& values);
void cursor_frequency_down(SeriesLcValues& values);
// After L or C changed: the new resonance frequency, the cursor on it, and the scales for it.
void retune(SeriesLcValues& values);

// Up and Down: the working amplitude by 0.1 within 1 ... 30, copied into the selected signal.
void series_lc_amplitude_up(SignalSelection& signals);
void series_lc_amplitude_down(SignalSelection& signals);

}  // namespace volt
