#pragma once
// The guide page on F10 of the circuit pages: how the phasor diagrams are built, drawn over circuit 2's phasor
// area until a key is read.

#include <functional>

#include "topics/circuits/circuit_drawings.h"

namespace volt {

// Keys bound to operations run them while the guide is shown; any other key closes it, and then circuit 2's
// phasor area is cleared and redrawn, whichever circuit is selected.
void show_circuit_guide(Program& program, CircuitTopic topic, const std::function<void()>& draw_circuit_2_phasors);

}  // namespace volt
