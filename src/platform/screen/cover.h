#pragma once
// How a covered computed value looks: a hatched box with a question mark, in the colour that stands out most
// from the page background, so that it reads as "covered" in every colour scheme rather than as a blank.

#include <cstdint>

#include "platform/host.h"
#include "platform/text/font.h"
#include "platform/trace.h"

namespace volt {

// Whether the computed results on screen (currents, reactances, powers, ...) are shown or covered: a lesson covers
// them while the class works them out, and the values the user sets stay in view.
enum class ComputedValues { shown, covered };

// The pixel value (1 to 15) whose colour lies farthest from the page background's.
std::uint8_t cover_colour(const Palette& palette);

// Draws the cover over the field; mark is the font of its question mark (none drawn without one, or where the
// field is too small for it).
void cover_field(Canvas& canvas, TextBox field, const Palette& palette, const Font* mark);

}  // namespace volt
