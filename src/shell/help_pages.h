#pragma once
// The two notes pages (F1, F2), shown over the menu's lower panel while its prompt blinks, and the exit question.

#include <string_view>

#include "shell/program.h"

namespace volt {

void show_program_notes(Program& program);
void show_printing_notes(Program& program);

// True for the answers that end the program: "j", and the empty answer. The answer is the first field of the
// line, without leading blanks.
bool exit_confirmed(std::string_view answer);

// Ends the program (EndProgram) or returns for the menu to be drawn again.
void confirm_exit(Program& program);

}  // namespace volt
