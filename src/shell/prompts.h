#pragma once
// The ways the shell's pages ask for a key.

#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace volt {

// Half of the prompts' 0.4 s blinking cycle.
inline constexpr double blink_half_cycle_seconds = 0.2;

// The steps that make a prompt blink, each optional.
struct BlinkSteps {
  std::function<void()> before_first_wait;
  std::function<void()> after_first_wait;
  std::function<void()> after_second_wait;
};

// The blinking prompt: the keyboard is read without waiting at the start of every 0.4 s cycle, and the cycle
// runs to its end either way, so a key pressed during a cycle is read at the start of the next one and returned
// at that cycle's end.
std::string read_key_blinking(Platform& p, const BlinkSteps& steps);

// Text-cell output at row, column, in the current colour.
void print_at(Platform& p, int row, int column, std::string_view text);

// The prompts of the menu pages: "?" then "¿" printed in the same cell.
std::string read_key_with_question_marks(Platform& p, int row, int column);

// Reads until a key arrives and returns it; trapped keys run meanwhile.
std::string read_next_key(Platform& p);

}  // namespace volt
