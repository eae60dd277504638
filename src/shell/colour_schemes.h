#pragma once
// Pages name colour roles, never colour numbers; the current scheme says which colour each role has. A role is
// a pixel colour (counted modulo 16) or, as the page background, a 64-colour palette value: 63 is white both ways.

namespace volt {

// Until a scheme is selected every role is 0.
struct ColourRoles {
  int text_colour = 0;
  int background_colour = 0;
  int bar_colour = 0;
  int highlight_colour = 0;
  int panel_colour = 0;
  int blue_colour = 0;
  int green_colour = 0;
  int cyan_colour = 0;
  int red_colour = 0;
  int magenta_colour = 0;
  int brown_colour = 0;
  int light_grey_colour = 0;
  int drawing_colour = 0;
  int light_blue_colour = 0;
  int light_green_colour = 0;
  int legend_colour = 0;
  int circle_colour = 0;
  int value_box_colour = 0;

  friend bool operator==(const ColourRoles&, const ColourRoles&) = default;
};

// Each assigns every role; nothing is drawn, the next page shows the colours.
void select_full_colour_scheme(ColourRoles& roles);
void select_black_on_white_scheme(ColourRoles& roles);
void select_white_on_black_scheme(ColourRoles& roles);
void select_dark_colour_scheme(ColourRoles& roles);
void select_light_colour_scheme(ColourRoles& roles);

}  // namespace volt
