#pragma once
// The colour page of the main menu ("f"): five colour schemes, for the screen and for printed screen copies.

#include <optional>
#include <string_view>

#include "shell/program.h"

namespace volt {

using SchemeSelector = void (*)(ColourRoles&);

// The scheme a key selects ("s", "w", "f", "c", Enter; exact and case-sensitive), none for any other key.
std::optional<SchemeSelector> scheme_for_key(std::string_view key);

// Drawn over the menu's lower panel; the next menu shows the chosen scheme.
void choose_colour_scheme(Program& program);

}  // namespace volt
