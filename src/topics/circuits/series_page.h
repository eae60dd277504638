#pragma once
// Menu key "6": a resistor in series with a coil (circuit 1, upper half) and with a capacitor (circuit 2, lower
// half), each with its voltage and resistance triangle and its values.

#include "shell/program.h"
#include "topics/circuits/circuit_values.h"

namespace volt {

// Circuit 1. phi is the phase of Uges against I, 0 ... pi/2.
struct SeriesRl {
  float xl = 0;   // ohms
  float z = 0;    // ohms
  float i = 0;    // A
  float ur = 0;   // V
  float ul = 0;   // V
  float phi = 0;  // radians
  float phi_degrees = 0;
};

// Circuit 2. psi is the direction of Uges counter-clockwise, 3pi/2 ... 2pi; the phase shown is psi - 360 degrees.
struct SeriesRc {
  float xc = 0;
  float z = 0;
  float i = 0;
  float ur = 0;
  float uc = 0;
  float psi = 0;  // radians
  float psi_degrees = 0;
};

SeriesRl compute_series_rl(const CircuitSettings& circuit, float inductance);
SeriesRc compute_series_rc(const CircuitSettings& circuit, float capacitance);

// Ohms per pixel of the resistance triangles.
float series_rl_resistance_scale(float xl);
float series_rc_resistance_scale(float xc);

void run_series_topic(Program& program);

}  // namespace volt
