#pragma once
// Typed characters as the program sees them, shared by the hosts that receive text from a window system (the
// desktop window, the browser page): each character becomes its code page 437 code.

#include <string_view>
#include <vector>

#include "platform/host.h"

namespace volt {

// The presses of typed text (UTF-8): one per character, its code page 437 code. Characters the code page lacks
// are dropped, and so are those whose code would stand for Enter, Backspace, Tab, Esc or an extended key, so
// that typed text never edits.
std::vector<KeyPress> text_presses(std::string_view utf8);

}  // namespace volt
