/*
 * Offers five colour schemes in the menu's lower panel and applies the one whose key is pressed.
 * The page is drawn in the colours still in force, then one key is read at a blinking prompt,
 * echoed, and mapped to a selector function that overwrites program.colours. Nothing is repainted
 * afterwards, so control simply returns to the menu loop.
 */
#include "shell/colour_page.h"

#include <array>
#include <string>

#include "shell/prompts.h"

namespace volt {

namespace {

constexpr std::array<std::string_view, 5> scheme_rows = {
    "* Farbdarstellung in vollen Farben                            =  RETURN = <─┘",
    "* Druckfarben Schwarz auf Weiß  f. Windows-Ausdruck einfarbig =  s ",
    "* Druckfarben Weiß auf schwarz  für  DOS - Ausdruck einfarbig =  w ",
    "* Hintergrund schwarz, sonst farbig für DOS-Farbdruck         =  f ",
    "* Hintergrund weiß,    sonst farbig für Windows-Farbdruck     =  c ",
};
// Five rows from 23 fill text rows 23 to 27; the prompt blinks beside the middle one, row 25.
constexpr int first_scheme_row = 23;
constexpr int prompt_row = 25;
constexpr int prompt_column = 73;

}  // namespace

std::optional<SchemeSelector> scheme_for_key(std::string_view key) {
  if (key == "s") return select_black_on_white_scheme;
  if (key == "w") return select_white_on_black_scheme;
  if (key == "f") return select_dark_colour_scheme;
  if (key == "c") return select_light_colour_scheme;
  if (key == "\r") return select_full_colour_scheme;
  return std::nullopt;
}

void choose_colour_scheme(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // The fill stays inside the menu's frame: x 0 and 639 and the line at y 342 are untouched.
  p.fill_box({1, 344}, {638, 462}, c.panel_colour);
  for (std::size_t k = 0; k < scheme_rows.size(); ++k) {
    p.draw_cell_text(first_scheme_row + static_cast<int>(k), 3, c.text_colour, scheme_rows[k]);
  }
  p.draw_line({0, 463}, {639, 463}, c.text_colour);

  // The prompt's marks are drawn and then drawn again in the panel's colour, which erases them.
  auto mark = [&](std::string_view text, int colour) { p.draw_cell_text(prompt_row, prompt_column, colour, text); };
  // One cycle shows "?" for 0.2 s and "¿" for 0.2 s, then leaves the cell empty, so no mark
  // remains when the key is returned.
  const std::string key = read_key_blinking(p, {.before_first_wait = [&] { mark("?", c.text_colour); },
                                                .after_first_wait =
                                                    [&] {
                                                      mark("?", c.panel_colour);
                                                      mark("¿", c.text_colour);
                                                    },
                                                .after_second_wait = [&] { mark("¿", c.panel_colour); }});
  p.locate(27, 73);
  p.print_text(key, AfterPrint::stay);

  // With an unlisted key, such as a capital "S", the current scheme stays.
  if (const auto select = scheme_for_key(key)) (*select)(program.colours);
}

}  // namespace volt
