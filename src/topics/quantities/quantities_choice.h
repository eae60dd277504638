#pragma once
// Menu key "3": the choice between the amplitude page, the peak and rms page and the wavelength page.

#include "shell/program.h"

namespace volt {

// "a", "b" and "c" with their pages.
MenuTable quantities_pages();

// Drawn over the main menu, which stays on screen. Enter goes back to the menu at once; after any other key,
// and the page it chose, the banner shows until a key is pressed, and every waiting key is dropped.
void choose_among_quantities_pages(Program& program, const MenuTable& pages);
inline void choose_quantities_page(Program& program) { choose_among_quantities_pages(program, quantities_pages()); }

}  // namespace volt
