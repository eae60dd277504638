#pragma once
// The sine graphs with their phasor panels, as the amplitude, R-L-C, reactance and power pages draw them: the
// footer key legend, the upper phasor panel, the graph grid and its labels, the value lines, and the time axis
// of the curves.

#include <string>
#include <string_view>

#include "shell/program.h"

namespace volt {

// The graphs show 1.25 V or mA per pixel: 100 V or 100 mA are 80 pixels.
inline constexpr double amplitude_units_per_pixel = 1.25;

// Whether the legend offers F10 for entering a second signal pair; only the amplitude page has that dialog.
enum class SecondSignalEntry { hidden, shown };

// The footer's opening items, shared with the reactance pages: "Ändern:", the keys u and i that select a signal,
// and the arrows that change its amplitude.
void draw_signal_amplitude_legend(Program& program);

// The footer: the keys for selecting u or i, amplitude, phase and frequency, Enter for the menu, and the stamp.
void draw_quantities_key_legend(Program& program, SecondSignalEntry entry = SecondSignalEntry::hidden);

// The circle of radius 81 about (90, centre_y) with its dotted axes, 80 pixels each way.
void draw_phasor_circle(Program& program, double centre_y);

// The phasor panel left of the upper graph: circle and axes about (90,120), then the current's pointer and the
// voltage's pointer, each as long as its amplitude in pixels.
void draw_upper_phasors(Program& program, const SignalSelection& signals);
inline void draw_upper_phasors(Program& program) { draw_upper_phasors(program, program.signals); }

// The box of a sine graph from x = 190 to 630 with its zero line and the dotted grid: horizontals every 8 pixels,
// verticals every 20 pixels.
void draw_quantities_graph_grid(Program& program, int top, int zero_y, int bottom);
// The upper graph's amplitude scale, 100 down to 0, and the time axis's "t"; shift_y moves it to a lower graph.
void draw_quantities_scale_labels(Program& program, int shift_y = 0);
// The time axis of the upper graph reads in degrees only while f rounds to 1.
void draw_quantities_degree_labels(Program& program, float frequency);

// A value line such as "U1= 100V": the amplitude in whole V or mA, 1.25 of them per pixel.
std::string amplitude_text(std::string_view name, float pixels, std::string_view unit);
// A phase line such as "phi(U1)= 90°".
std::string phase_text(std::string_view name, float degrees);

// The time axis of the sine graphs: the parameter b runs from 0 to 660 in steps of 0.5 across x = 190 ... 630.
inline constexpr double quantities_curve_last_b = 660;
inline constexpr double quantities_curve_b_step = 0.5;
inline constexpr int quantities_curve_point_count =
    static_cast<int>(quantities_curve_last_b / quantities_curve_b_step) + 1;
double quantities_curve_x(double b);
// The curve of amplitude pixels, phase degrees and frequency factor f at b: its phase angle is phase + f * b.
double quantities_curve_y(double zero_y, double amplitude, double phase_degrees, double frequency, double b);
// One whole curve over the graph whose zero line is at zero_y.
void trace_quantities_curve(Platform& p, double zero_y, double amplitude, double phase_degrees, double frequency,
                            int colour);

}  // namespace volt
