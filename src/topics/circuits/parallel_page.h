#pragma once
// Menu key "7": a resistor in parallel with a coil (circuit 1, upper half) and with a capacitor (circuit 2, lower
// half), each with its current and conductance triangle and its values.

#include "shell/program.h"
#include "topics/circuits/circuit_values.h"

namespace volt {

// The derived values of either circuit; the reactive branch is the coil's in circuit 1, the capacitor's in
// circuit 2.
struct ParallelCircuitValues {
  float x = 0;     // reactance XL or Xc, ohms
  float b = 0;     // susceptance BL or Bc, S
  float g = 0;     // conductance, S
  float y = 0;     // admittance, S
  float z = 0;     // impedance, ohms
  float iges = 0;  // total current, A
  float ir = 0;    // current through R, A
  float ix = 0;    // current through the coil or the capacitor, A
  // Circuit 1: chi, the direction of Iges, 3pi/2 ... 2pi (Iges lags U). Circuit 2: phi, 0 ... pi/2 (Iges leads).
  float angle = 0;  // radians
  float angle_degrees = 0;
};

ParallelCircuitValues compute_parallel_rl(const CircuitSettings& circuit, float inductance);
ParallelCircuitValues compute_parallel_rc(const CircuitSettings& circuit, float capacitance);

// Pixels per ampere of the current triangles, and pixels per siemens of the conductance triangles.
float parallel_rl_current_scale(float iges);
float parallel_rc_current_scale(float iges);
float conductance_scale(float y);

void run_parallel_topic(Program& program);

}  // namespace volt
