#pragma once
// Choice "b" of the reactance pages: the capacitive reactance Xc, how it arises, how it depends on f and C, its
// phase of -90°, and its frequency response, a hyperbola drawn downwards from the frequency axis.

#include "shell/program.h"
#include "topics/reactance/reactance_pictures.h"

namespace volt {

// 100 V, 100 mA and 1000 Hz give Xc = 1 kΩ, and C follows from Xc and f.
ReactancePageValues xc_start_values();

// F8/F7: C up or down by 10 nF within 30 ... 800 nF, and f moved so that Xc stays.
void capacitance_up(ReactancePageValues& v);
void capacitance_down(ReactancePageValues& v);

// The full scale of the reactance axis for Xc at a tenth of the frequency range; each range's upper bound
// belongs to it.
int xc_reactance_range(float xc_at_tenth_of_range);

// The values of the circuit and of the two formulas; Xc and C are computed anew from U, I and f.
void show_xc_values(Program& program, ReactancePageValues& v);
// The frequency response: the box with the frequency axis along its top, the axes' labels, and the Xc curve
// point by point.
void draw_xc_bode(Program& program, ReactancePageValues& v);

void run_xc_page(Program& program);

}  // namespace volt
