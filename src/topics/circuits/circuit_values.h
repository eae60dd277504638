#pragma once
// What the series and the parallel circuit pages share: the settings of their two circuits, the key operations
// on the selected circuit, the twelve key bindings, and the keys "1" and "2".

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "shell/scales.h"
#include "shell/topic_frame.h"
#include "shell/coil_and_capacitor.h"

namespace volt {

inline constexpr SteppedRange circuit_voltage_range{50, 150, 1};        // V
inline constexpr SteppedRange circuit_frequency_range{100, 2000, 10};   // Hz
inline constexpr SteppedRange circuit_resistance_range{500, 2000, 10};  // ohms

// The total voltage (series) or the voltage across the circuit (parallel), its frequency and its resistance.
struct CircuitSettings {
  float voltage = 100;
  float frequency = 1000;
  float resistance = 1000;
};

// Circuit 1 holds the coil, circuit 2 the capacitor. The values of a page visit, at their start values.
struct CircuitPageValues {
  std::array<CircuitSettings, 2> circuits{};
  CoilAndCapacitor parts{.inductance = 0.2f, .capacitance = 1.2e-7f};
  int selected_circuit = 1;

  CircuitSettings& circuit(int k) { return circuits[k == 1 ? 0 : 1]; }
  const CircuitSettings& circuit(int k) const { return circuits[k == 1 ? 0 : 1]; }
  CircuitSettings& selected() { return circuit(selected_circuit); }
};

// Up, Down, Right, Left, F4, F3: on the selected circuit.
void circuit_voltage_up(CircuitPageValues& values);
void circuit_voltage_down(CircuitPageValues& values);
void circuit_frequency_up(CircuitPageValues& values);
void circuit_frequency_down(CircuitPageValues& values);
void circuit_resistance_up(CircuitPageValues& values);
void circuit_resistance_down(CircuitPageValues& values);

// The value operations on the arrow keys and F3 ... F8, the guide on F10 and the freeze on F12.
void bind_circuit_keys(TopicKeys& keys, Program& program, CircuitPageValues& values, std::function<void()> show_guide);

// The circuit that key "1" or "2" selects; nothing for any other key.
std::optional<int> circuit_for_key(std::string_view key);

}  // namespace volt
