#include "shell/colour_schemes.h"

namespace volt {

namespace {

// The roles in the order of ColourRoles.
ColourRoles scheme(int text, int background, int bar, int highlight, int panel, int blue, int green, int cyan, int red,
                   int magenta, int brown, int light_grey, int drawing, int light_blue, int light_green, int legend,
                   int circle, int value_box) {
  return ColourRoles{text,   background, bar,     highlight,  panel,       blue,   green,  cyan,   red,
                     magenta, brown,     light_grey, drawing, light_blue, light_green, legend, circle, value_box};
}

}  // namespace

void select_full_colour_scheme(ColourRoles& roles) {
  roles = scheme(15, 7, 1, 14, 3, 1, 2, 11, 4, 5, 6, 7, 8, 9, 10, 14, 8, 14);
}

// For one-colour printing from Windows: dark grey on white, only the value boxes stay yellow.
void select_black_on_white_scheme(ColourRoles& roles) {
  roles = scheme(8, 63, 63, 8, 63, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 14);
}

// For one-colour printing under DOS: white on black.
void select_white_on_black_scheme(ColourRoles& roles) {
  roles = scheme(15, 0, 0, 15, 0, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 14, 7, 6);
}

// For colour printing under DOS: colours on black.
void select_dark_colour_scheme(ColourRoles& roles) {
  roles = scheme(15, 0, 0, 14, 0, 9, 2, 11, 4, 5, 6, 7, 15, 9, 10, 14, 7, 14);
}

// For colour printing from Windows: colours on white.
void select_light_colour_scheme(ColourRoles& roles) {
  roles = scheme(8, 63, 63, 6, 63, 1, 2, 3, 12, 5, 6, 7, 8, 9, 2, 6, 8, 14);
}

}  // namespace volt
