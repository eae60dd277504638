#pragma once
// The one routine of the series and the parallel circuit page, driven by a description of the page: what each
// of its two circuits computes, draws and shows. Circuit 1 holds the coil (R-L), circuit 2 the capacitor (R-C).

#include <string_view>

#include "shell/program.h"
#include "shell/topic_frame.h"
#include "topics/circuits/circuit_drawings.h"
#include "topics/circuits/circuit_guide.h"
#include "topics/circuits/circuit_values.h"

namespace volt {

// What one circuit of the page draws once, computes from its settings and its coil or capacitor, and redraws.
template <class Values>
struct CircuitDrawing {
  void (*draw_circuit)(Program&);
  void (*draw_formulas)(Program&);
  Values (*compute)(const CircuitSettings&, float part);
  void (*draw_phasors)(Program&, const Values&, const CircuitSettings&);
  void (*show_values)(Program&, const Values&, const CircuitSettings&, float part);
};

template <class Rl, class Rc>
struct CircuitPageDrawing {
  CircuitTopic topic;
  std::string_view title;
  CircuitDrawing<Rl> rl;
  CircuitDrawing<Rc> rc;
};

template <class Rl, class Rc>
struct CircuitPageState {
  CircuitPageValues values;
  Rl rl;
  Rc rc;
};

template <class Rl, class Rc>
void draw_circuit_page(Program& program, const CircuitPageDrawing<Rl, Rc>& d) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.set_colour(c.drawing_colour, c.background_colour);
  p.clear_screen();
  draw_circuit_topic_frame(program);
  p.draw_text({80, 2}, c.blue_colour, TextFont::heading, d.title);
  d.rl.draw_circuit(program);
  d.rc.draw_circuit(program);
  draw_circuit_topic_footer(program, d.topic, 1);
  d.rl.draw_formulas(program);
  d.rc.draw_formulas(program);
}

// One pass redraws only the selected circuit; the other keeps what it showed last.
template <class Rl, class Rc>
void circuit_page_cycle(Program& program, const CircuitPageDrawing<Rl, Rc>& d, CircuitPageState<Rl, Rc>& page) {
  const CircuitPageValues& v = page.values;
  if (v.selected_circuit == 1) {
    page.rl = d.rl.compute(v.circuit(1), v.parts.inductance);
    d.rl.draw_phasors(program, page.rl, v.circuit(1));
    d.rl.show_values(program, page.rl, v.circuit(1), v.parts.inductance);
  } else {
    page.rc = d.rc.compute(v.circuit(2), v.parts.capacitance);
    d.rc.draw_phasors(program, page.rc, v.circuit(2));
    d.rc.show_values(program, page.rc, v.circuit(2), v.parts.capacitance);
  }
}

// Returns on Enter.
template <class Rl, class Rc>
void run_circuit_page(Program& program, const CircuitPageDrawing<Rl, Rc>& d) {
  CircuitPageState<Rl, Rc> page;
  TopicKeys keys(program.platform);
  // The guide covers circuit 2's phasor area and gives it back drawn from its last computed values.
  bind_circuit_keys(keys, program, page.values, [&] {
    show_circuit_guide(program, d.topic, [&] { d.rc.draw_phasors(program, page.rc, page.values.circuit(2)); });
  });
  draw_circuit_page(program, d);
  // Circuit 2 is shown once at entry; circuit 1 follows in the first pass.
  const CircuitPageValues& v = page.values;
  page.rc = d.rc.compute(v.circuit(2), v.parts.capacitance);
  d.rc.show_values(program, page.rc, v.circuit(2), v.parts.capacitance);
  d.rc.draw_phasors(program, page.rc, v.circuit(2));
  run_topic_cycle(
      program.platform, [&] { circuit_page_cycle(program, d, page); },
      [&](std::string_view key) {
        if (const auto k = circuit_for_key(key)) {
          page.values.selected_circuit = *k;
          draw_circuit_topic_footer(program, d.topic, *k);
        }
        return CycleStep::next_pass;
      });
}

}  // namespace volt
