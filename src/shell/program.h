#pragma once
// What lives for the whole run: the platform, the colour scheme, the values the pages share, and the pages the
// main menu can start. Each page sets the values it uses when it starts.

#include <functional>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "shell/colour_schemes.h"

namespace volt {

// The program's own pi, in single precision like its other values. The pages compute with it; the exact
// std::numbers::pi serves only the platform's geometry.
inline constexpr float pi_value = 3.1415927f;
// One turn with the program's pi, in double as its expressions are evaluated.
inline constexpr double two_pi_value = 2 * static_cast<double>(pi_value);

// Program values are single precision: an expression is evaluated in double and rounded once, when stored.
inline float stored_value(double x) { return static_cast<float>(x); }

// Degrees into radians and back, with the program's own pi.
inline double radians(double degrees) { return degrees * two_pi_value / 360; }
inline double in_degrees(double angle) { return 180.0 * angle / pi_value; }

// Drawn in font 31, whose code 14 is a circled C.
inline constexpr std::string_view version_stamp = "\x0E" "Kelb 10/00";

// The voltage and the current of a page, and which of them the arrow keys change.
struct SignalSelection {
  enum Signal { voltage = 0, current = 1 };
  int selected_signal = voltage;
  float voltage_amplitude = 0;
  float voltage_phase = 0;
  float current_amplitude = 0;
  float current_phase = 0;
  // Copies of the selected signal's values, changed by the Up/Down and Left/Right operations.
  float working_amplitude = 0;
  float working_phase = 0;
};

struct Program;
using Page = std::function<void(Program&)>;

// The pages behind the menu keys; an empty one is not built in this program yet, and its key does nothing.
struct MenuPages {
  Page single_phase;    // "1"
  Page three_phase;     // "2"
  Page quantities;      // "3" then "a"
  Page peak_rms;        // "3" then "b"
  Page wavelength;      // "3" then "c"
  Page rlc;             // "4"
  Page reactance;       // "5": its own choice of page
  Page series;          // "6"
  Page parallel;        // "7"
  Page power;           // "8"
};

struct Program {
  Program(Platform& p, MenuPages menu_pages) : platform(p), pages(std::move(menu_pages)) {}

  Platform& platform;
  MenuPages pages;
  ColourRoles colours;
  SignalSelection signals;
};

// Leaving a page from deep inside: the run loop catches these. The program's end is EndProgram.
struct ReturnToMenu {};
struct RestartProgram {};

}  // namespace volt
