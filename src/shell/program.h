#pragma once
// What lives for the whole run: the platform, the colour scheme, the values the pages share, and the pages the
// main menu can start. Each page sets the values it uses when it starts.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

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

// Drawn in the heading font, whose code 14 is a circled C.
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

// One row of a menu: the key that chooses a page, and the page. Keys compare exactly, case-sensitive; a key is
// a string literal, or text that outlives the table.
struct MenuEntry {
  std::string_view key;
  Page page;
};
using MenuTable = std::vector<MenuEntry>;

struct Program {
  Program(Platform& p, MenuTable menu_pages) : platform(p), pages(std::move(menu_pages)) {}

  Platform& platform;
  // The pages the main menu starts, besides its own (main_menu.h).
  MenuTable pages;
  ColourRoles colours;
  SignalSelection signals;
};

// Leaving a page from deep inside: the run loop catches these. The program's end is EndProgram.
struct ReturnToMenu {};
struct RestartProgram {};

}  // namespace volt
