/*
 * Holds the five complete colour assignments that the colour page and the start-up choose from.
 * Each function replaces the caller's ColourRoles as a whole, so nothing of the previous scheme
 * survives and the order of selection does not matter. Pages that read the roles afterwards pick
 * up the new numbers; what is already on the screen is not touched.
 */
#include "shell/colour_schemes.h"

namespace volt {

// For the screen: full colour on light grey.
void select_full_colour_scheme(ColourRoles& roles) {
  // Designated initialisers must follow the order of declaration in ColourRoles. A role left out
  // here would silently become 0, so a new role needs a value in all five schemes. Only this
  // scheme gives the bars and the panel colours different from the background.
  roles = ColourRoles{
      .text_colour = 15, .background_colour = 7, .bar_colour = 1, .highlight_colour = 14, .panel_colour = 3,
      .blue_colour = 1, .green_colour = 2, .cyan_colour = 11, .red_colour = 4,
      .magenta_colour = 5, .brown_colour = 6, .light_grey_colour = 7, .drawing_colour = 8, .light_blue_colour = 9,
      .light_green_colour = 10, .legend_colour = 14, .circle_colour = 8, .value_box_colour = 14,
  };
}

// For one-colour printing from Windows: dark grey on white, only the value boxes stay yellow.
void select_black_on_white_scheme(ColourRoles& roles) {
  // The bars and the panel are filled as pixels, where 63 counts as 63 - 3 * 16 = 15, white like
  // the page background.
  roles = ColourRoles{
      .text_colour = 8, .background_colour = 63, .bar_colour = 63, .highlight_colour = 8, .panel_colour = 63,
      .blue_colour = 8, .green_colour = 8, .cyan_colour = 8, .red_colour = 8,
      .magenta_colour = 8, .brown_colour = 8, .light_grey_colour = 8, .drawing_colour = 8, .light_blue_colour = 8,
      .light_green_colour = 8, .legend_colour = 8, .circle_colour = 8, .value_box_colour = 14,
  };
}

// For one-colour printing under DOS: white on black.
void select_white_on_black_scheme(ColourRoles& roles) {
  // Three roles are not 15 here: the legends, the circle outline and the value boxes.
  roles = ColourRoles{
      .text_colour = 15, .background_colour = 0, .bar_colour = 0, .highlight_colour = 15, .panel_colour = 0,
      .blue_colour = 15, .green_colour = 15, .cyan_colour = 15, .red_colour = 15,
      .magenta_colour = 15, .brown_colour = 15, .light_grey_colour = 15, .drawing_colour = 15, .light_blue_colour = 15,
      .light_green_colour = 15, .legend_colour = 14, .circle_colour = 7, .value_box_colour = 6,
  };
}

// For colour printing under DOS: colours on black.
void select_dark_colour_scheme(ColourRoles& roles) {
  // Both blue roles are 9 here, so blue and light-blue elements look alike.
  roles = ColourRoles{
      .text_colour = 15, .background_colour = 0, .bar_colour = 0, .highlight_colour = 14, .panel_colour = 0,
      .blue_colour = 9, .green_colour = 2, .cyan_colour = 11, .red_colour = 4,
      .magenta_colour = 5, .brown_colour = 6, .light_grey_colour = 7, .drawing_colour = 15, .light_blue_colour = 9,
      .light_green_colour = 10, .legend_colour = 14, .circle_colour = 7, .value_box_colour = 14,
  };
}

// For colour printing from Windows: colours on white.
void select_light_colour_scheme(ColourRoles& roles) {
  // The highlight and legend roles are 6 here instead of the 14 used on black, and both green
  // roles are 2.
  roles = ColourRoles{
      .text_colour = 8, .background_colour = 63, .bar_colour = 63, .highlight_colour = 6, .panel_colour = 63,
      .blue_colour = 1, .green_colour = 2, .cyan_colour = 3, .red_colour = 12,
      .magenta_colour = 5, .brown_colour = 6, .light_grey_colour = 7, .drawing_colour = 8, .light_blue_colour = 9,
      .light_green_colour = 2, .legend_colour = 6, .circle_colour = 8, .value_box_colour = 14,
  };
}

}  // namespace volt
