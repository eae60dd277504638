/*
 * Each operation replaces one value in the caller's object with the result of a step over that
 * value's range; the other value stays as it was.
 */
#include "shell/coil_and_capacitor.h"

namespace volt {

void inductance_down(CoilAndCapacitor& parts) { parts.inductance = step_down(parts.inductance, inductance_range); }
void inductance_up(CoilAndCapacitor& parts) { parts.inductance = step_up(parts.inductance, inductance_range); }
void capacitance_down(CoilAndCapacitor& parts) { parts.capacitance = step_down(parts.capacitance, capacitance_range); }
void capacitance_up(CoilAndCapacitor& parts) { parts.capacitance = step_up(parts.capacitance, capacitance_range); }

}  // namespace volt
