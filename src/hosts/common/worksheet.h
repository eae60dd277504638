#pragma once
// A lesson's worksheet: one HTML file beside the steps' pictures that a browser prints on A4, two steps a page,
// each with its number, title and caption, and the solutions of the steps with covered values at the end. It is
// self-contained (its own style, no script, nothing fetched) and names the pictures by their file names beside it,
// so the folder can be copied or put on the school's platform as it is.

#include <cstddef>
#include <string>
#include <string_view>

#include "hosts/common/lesson.h"

namespace volt {

inline constexpr std::string_view worksheet_file_name = "stunde.html";

// The sheet's HTML, every text of the lesson escaped.
std::string lesson_worksheet(const Lesson& lesson);

// Text as HTML character data or attribute value: &, <, >, " and ' become references.
std::string html_escaped(std::string_view text);

}  // namespace volt
