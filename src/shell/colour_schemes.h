#pragma once
// Pages name colour roles, never colour numbers; the current scheme says which colour each role has. A role is
// a pixel colour (counted modulo 16) or, as the page background, a 64-colour palette value: 63 is white both ways.

namespace volt {

// Until a scheme is selected every role is 0. The roles that carry a colour's name are that colour in full
// colour only: a printing scheme may make them all dark grey or white. So pick a role by where it is used below,
// not by the colour in its name.
struct ColourRoles {
  int text_colour = 0;         // main-menu text and lines, help-page text, colour-page text
  int background_colour = 0;   // the page background (set_colour's second argument); boxes that erase
  int bar_colour = 0;          // title and bottom bars of the main menu; title bar of the wavelength page
  int highlight_colour = 0;    // prompts, "Auswahl", key letters, notes in yellow
  int panel_colour = 0;        // lower panel of the menu under the colour page and the help pages
  int blue_colour = 0;         // topic titles, blue curves and pointers (the voltage's)
  int green_colour = 0;        // green elements
  int cyan_colour = 0;         // light-cyan elements
  int red_colour = 0;          // red elements (the current's); the exit prompt
  int magenta_colour = 0;      // magenta elements
  int brown_colour = 0;        // brown elements
  int light_grey_colour = 0;   // light-grey elements
  int drawing_colour = 0;      // topic pages: frames, axes, grids, circles, body text; their foreground
  int light_blue_colour = 0;   // light-blue elements
  int light_green_colour = 0;  // light-green elements
  int legend_colour = 0;       // key legends in the bottom bar of topic pages
  int circle_colour = 0;       // outline of the generator disc and of the phasor circle
  int value_box_colour = 0;    // fill of the small boxes behind computed values

  friend bool operator==(const ColourRoles&, const ColourRoles&) = default;
};

// Each assigns every role; nothing is drawn, the next page shows the colours.
void select_full_colour_scheme(ColourRoles& roles);
void select_black_on_white_scheme(ColourRoles& roles);
void select_white_on_black_scheme(ColourRoles& roles);
void select_dark_colour_scheme(ColourRoles& roles);
void select_light_colour_scheme(ColourRoles& roles);

}  // namespace volt
