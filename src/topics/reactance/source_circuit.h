#pragma once
// The one-element circuits of the R-L-C rows and of the XL and Xc pages: an AC source on the left and a
// resistor, coil or capacitor on the right, between two terminals at x = 515 that lie 50 pixels apart, with the
// voltage arrow between the terminals and the current arrow along the top lead.

#include "shell/placed_text.h"
#include "shell/program.h"

namespace volt {

enum class CircuitElement { resistor, coil, capacitor };

// The texts of one circuit: the source's sign and "f", the element's letter, and the voltage and current names.
struct SourceCircuitLabels {
  PlacedText source_sign;
  PlacedText frequency;
  PlacedText element_letter;
  PlacedText voltage;
  PlacedText current;
};

void draw_source_circuit(Program& program, int top_y, CircuitElement element, const SourceCircuitLabels& labels);

}  // namespace volt
