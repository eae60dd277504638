#pragma once
// Start-up, the main menu and the hub loop that brings the menu back whenever a page ends.

#include <array>
#include <string_view>

#include "shell/program.h"

namespace volt {

// The keys the menu answers itself, whatever pages the program's table holds.
inline constexpr std::string_view colour_page_key = "f";
inline constexpr std::string_view exit_key = "\r";
inline constexpr std::array<std::string_view, 2> redraw_keys = {"9", "ü"};

// What a key read in the main menu chooses: one of its own keys, a page of the table, or nothing it knows.
// Keys compare exactly, case-sensitive.
enum class MenuChoice { colour_page, table_page, redraw, exit_question, unknown };
MenuChoice menu_choice(std::string_view key, const MenuTable& pages);

// The row of the table that the key chooses; none when no row has it.
const MenuEntry* find_menu_entry(const MenuTable& pages, std::string_view key);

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

}  // namespace volt
