#pragma once
// Start-up, the main menu and the hub loop that brings the menu back whenever a page ends.

#include <string_view>

#include "shell/program.h"

namespace volt {

// What a key read in the main menu chooses. Keys compare exactly, case-sensitive.
enum class MenuChoice {
  colour_page,
  single_phase,
  three_phase,
  quantities,
  rlc,
  reactance,
  series,
  parallel,
  power,
  redraw,
  exit_question,
  unknown,
};
MenuChoice menu_choice(std::string_view key);

// Program-wide values, full colour, the fonts and the graphics screen; then the menu, again and again, until the
// program ends (EndProgram). A restart runs the start-up again.
[[noreturn]] void start_program(Program& program);

// The start-up sequence alone.
void start_up(Program& program);

// Draws the menu page, reads a key with the blinking prompt and runs what it chooses; returns when that page
// has ended, for the menu to be drawn again.
void show_main_menu(Program& program);

// "ein »Ferrantix®« -Programm" in the bottom bar.
void draw_banner(Program& program);

// The sub-menu of key "3", drawn over the menu.
void choose_quantities_page(Program& program);

}  // namespace volt
