#pragma once
// Choice "a" of the reactance pages: the inductive reactance XL, how it arises, how it depends on f and L, its
// phase of +90°, and its frequency response, a straight line through the origin.

#include "shell/program.h"
#include "topics/reactance/reactance_pictures.h"

namespace volt {

// 100 V, 100 mA and 1000 Hz give XL = 1 kΩ, and L follows from XL and f.
ReactancePageValues xl_start_values();

// F6/F5: L up or down by 0.01 H within 0.03 ... 0.8 H, and f moved so that XL stays.
void inductance_up(ReactancePageValues& v);
void inductance_down(ReactancePageValues& v);

// The full scale of the reactance axis for XL at the right end of the frequency axis; each range's lower bound
// belongs to the next range up.
int xl_reactance_range(float xl_at_range_end);

// The values of the circuit and of the two formulas; XL and L are computed anew from U, I and f.
void show_xl_values(Program& program, ReactancePageValues& v);
// The frequency response: the box, the axes' ranges and labels, and the XL line from the origin.
void draw_xl_bode(Program& program, ReactancePageValues& v);

void run_xl_page(Program& program);

}  // namespace volt
