#pragma once
// The static drawings of the series and the parallel circuit pages: the frame, the footer legend, the circuit
// diagrams with their arrows and labels, and the formula panels. They are drawn once per visit, the footer again
// when the selected circuit changes.

#include "shell/program.h"

namespace volt {

enum class CircuitTopic { series, parallel };

void draw_circuit_topic_frame(Program& program);
// The legend depends on the page and on its selected circuit (1 or 2).
void draw_circuit_topic_footer(Program& program, CircuitTopic topic, int selected_circuit);
// y0 is the centre of the coil's first half circle.
void draw_coil_symbol(Program& program, int y0);

void draw_series_rl_circuit(Program& program);
void draw_series_rc_circuit(Program& program);
void draw_series_rl_formulas(Program& program);
void draw_series_rc_formulas(Program& program);

void draw_parallel_rl_circuit(Program& program);
void draw_parallel_rc_circuit(Program& program);
void draw_parallel_rl_formulas(Program& program);
void draw_parallel_rc_formulas(Program& program);

}  // namespace volt
