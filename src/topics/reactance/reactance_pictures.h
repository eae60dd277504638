#pragma once
// What the XL and Xc pages share: their values, the sine picture with its curves, the phasor picture, the box
// of the frequency-response diagram, the common keys, and the page's run from entry to Enter.

#include <span>
#include <string>
#include <string_view>

#include "shell/program.h"
#include "shell/topic_frame.h"
#include "topics/reactance/reactance_frame.h"
#include "topics/reactance/source_circuit.h"

namespace volt {

// The values of the XL or the Xc page besides the voltage and current, which live in the program's signal
// selection.
struct ReactancePageValues {
  float amplitude_step = 0.4f;  // pixels
  float frequency = 1000;       // Hz
  float frequency_step = 10;
  // Ω, as computed from the voltage and the current at the last redraw.
  float reactance = 1000;
  // The page's element: L in H on the XL page, C in F on the Xc page.
  float element = 0;
  // The ends of the diagram's axes, chosen at the last redraw.
  int frequency_range = 1000;
  int reactance_range = 1000;
};

// Both pages start with 100 V and 100 mA, the voltage selected; the current's phase is 0.
SignalSelection reactance_start_signals(float voltage_phase);

// The common keys of the two pages.
void reactance_amplitude_up(SignalSelection& s, const ReactancePageValues& v);
void reactance_amplitude_down(SignalSelection& s, const ReactancePageValues& v);
void reactance_frequency_down(ReactancePageValues& v);
void reactance_frequency_up(ReactancePageValues& v);

// The right end of the frequency axis for f: 1000, 2000, 5000 or 10000 Hz, each range including its upper bound.
int frequency_range_for(float frequency);

// The reactance pointer runs beside the voltage pointer, longer by what the current lacks of 80 pixels, at most
// 100 pixels.
float reactance_pointer_length(const SignalSelection& s);

// The sine picture's box, centre line, dotted grid and scale; the degree labels only while f/1000 rounds to 1.0.
void draw_reactance_sine_grid(Program& program, const ReactancePageValues& v);
// The current's and the voltage's curve across the sine picture: 450 degrees at 1000 Hz, in proportion to f.
void trace_reactance_curves(Program& program, const SignalSelection& s, const ReactancePageValues& v);
// The current, reactance and voltage pointers with the phase arc and the labels.
void draw_reactance_phasors(Program& program, ReactancePage page, const SignalSelection& s);
// The diagram's box and dotted grid, and the frequency labels at label_y; sets the frequency range from f.
void draw_bode_box(Program& program, ReactancePageValues& v, int label_y);

// The texts of the values both pages show, in their formats: U in V and I in mA as "###.#", f in kHz as "#.##",
// the reactance in kΩ as "##.##".
struct ReactanceValueTexts {
  std::string voltage;
  std::string current;
  std::string frequency;
  std::string reactance;
};
// U and I from the amplitudes, the reactance U/I from them by Ohm's law (kept in v.reactance), and their texts.
ReactanceValueTexts compute_reactance_values(const SignalSelection& s, ReactancePageValues& v);

// The left column: the voltage and its phase in blue, the current and its phase in red, from top_y down;
// the names are the element's ("UL", "IL").
void show_signal_values(Program& program, const SignalSelection& s, const ReactanceValueTexts& texts,
                        std::string_view voltage_name, std::string_view current_name, int top_y);
// The element's value (in mH or nF) below its letter.
void show_element_value(Program& program, std::string_view value_text);

// A heading of the page's texts, in the body font, underlined from x - 1 to line_end_x 12 pixels below its top.
struct ReactanceHeading {
  int x;
  int y;
  std::string_view text;
  int line_end_x;
};
void draw_reactance_headings(Program& program, std::span<const ReactanceHeading> headings);

// The names an element gives the circuit and the formulas: "L", "UL", "IL", "XL".
struct ElementNames {
  std::string_view element;
  std::string_view voltage;
  std::string_view current;
  std::string_view reactance;
};

// The source and the element between their terminals, with the element's names and the voltage and current
// arrows.
void draw_reactance_circuit(Program& program, CircuitElement element, const ElementNames& names);
// The page's texts both pages have alike: the two headings at the top, Ohm's law with its formula box, in
// the element's names.
void draw_ohms_law_texts(Program& program, const ElementNames& names);
// The frequency below the source's "f" and Ohm's law with the numbers beside its formula box, read as one formula.
void show_ohms_law_values(Program& program, const ElementNames& names, const ReactanceValueTexts& texts);

// What the XL and Xc pages draw of their own.
struct ReactancePageDrawing {
  void (*draw_circuit)(Program&);
  void (*draw_texts)(Program&);
  void (*show_values)(Program&, ReactancePageValues&);
  void (*draw_bode)(Program&, ReactancePageValues&);
};

// Binds the common keys (the arrows and F12) for the page's run; the page binds its own element keys beside them.
void bind_common_reactance_keys(TopicKeys& keys, Program& program, ReactancePageValues& v);

// The page from its one-time drawing to Enter: frame, circuit, texts, sine grid and legend once, then a redraw of
// the pictures, values and diagram after every key; "u" and "i" select the voltage or the current.
void run_reactance_page(Program& program, ReactancePage page, ReactancePageValues& v,
                        const ReactancePageDrawing& drawing);

}  // namespace volt
