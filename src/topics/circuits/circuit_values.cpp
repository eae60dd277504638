/*
 * Turns key presses on a circuit page into new values. Voltage, frequency and resistance are
 * stepped within their ranges and written back to the circuit selected at the moment of the key
 * press, whereas inductance and capacitance are changed in parts whichever circuit is selected.
 * Stepping the first three draws nothing, so a change shows only when the page draws again.
 */
#include "topics/circuits/circuit_values.h"

#include <utility>

namespace volt {

void circuit_voltage_up(CircuitPageValues& v) {
  v.selected().voltage = step_up(v.selected().voltage, circuit_voltage_range);
}
void circuit_voltage_down(CircuitPageValues& v) {
  v.selected().voltage = step_down(v.selected().voltage, circuit_voltage_range);
}
void circuit_frequency_up(CircuitPageValues& v) {
  v.selected().frequency = step_up(v.selected().frequency, circuit_frequency_range);
}
void circuit_frequency_down(CircuitPageValues& v) {
  v.selected().frequency = step_down(v.selected().frequency, circuit_frequency_range);
}
void circuit_resistance_up(CircuitPageValues& v) {
  v.selected().resistance = step_up(v.selected().resistance, circuit_resistance_range);
}
void circuit_resistance_down(CircuitPageValues& v) {
  v.selected().resistance = step_down(v.selected().resistance, circuit_resistance_range);
}

void bind_circuit_keys(TopicKeys& keys, Program& program, CircuitPageValues& values, std::function<void()> show_guide) {
  // The operations hold this pointer and a reference to the program, so both objects have to
  // outlive the bindings in keys.
  CircuitPageValues* v = &values;
  keys.bind(TrapKey::up, [v] { circuit_voltage_up(*v); });
  keys.bind(TrapKey::down, [v] { circuit_voltage_down(*v); });
  keys.bind(TrapKey::right, [v] { circuit_frequency_up(*v); });
  keys.bind(TrapKey::left, [v] { circuit_frequency_down(*v); });
  keys.bind(TrapKey::f4, [v] { circuit_resistance_up(*v); });
  keys.bind(TrapKey::f3, [v] { circuit_resistance_down(*v); });
  keys.bind(TrapKey::f6, [v] { inductance_up(v->parts); });
  keys.bind(TrapKey::f5, [v] { inductance_down(v->parts); });
  keys.bind(TrapKey::f8, [v] { capacitance_up(v->parts); });
  keys.bind(TrapKey::f7, [v] { capacitance_down(v->parts); });
  keys.bind(TrapKey::f10, std::move(show_guide));
  keys.bind(TrapKey::f12, [&program] { freeze_for_print(program); });
}

// The empty key that follows a trapped one gives nullopt as well, so a caller can tell a switch of
// circuit from every other key.
std::optional<int> circuit_for_key(std::string_view key) {
  if (key == "1") return 1;
  if (key == "2") return 2;
  return std::nullopt;
}

}  // namespace volt
