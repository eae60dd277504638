#pragma once
// Menu key "5": the choice between the XL page, the Xc page and the series L-C page.

#include <string_view>

#include "shell/program.h"

namespace volt {

// What a key read in the reactance choice chooses; keys compare exactly, case-sensitive.
enum class ReactanceChoice { xl_page, xc_page, series_lc_page, main_menu, restart };
ReactanceChoice reactance_choice(std::string_view key);

// Drawn over the main menu, which stays on screen. Enter goes back to the menu; a key other than a, b or c
// restarts the whole program (RestartProgram) once one more key has been pressed.
void choose_reactance_page(Program& program);

}  // namespace volt
