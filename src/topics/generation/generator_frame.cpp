/*
 * Draws the fixed parts the generator pages share around their animation: the panel dividers, the
 * sine picture's scales and grid, and the legends and repeat prompt of the bottom bar. The
 * coordinates are absolute and tied to the curve, which starts at x = 200 and advances one pixel
 * per degree, so box, grid and axis labels must move together with it.
 */
#include "topics/generation/generator_frame.h"

#include "platform/text/cp437.h"
#include "shell/prompts.h"
#include "shell/topic_frame.h"

namespace volt {

void draw_generator_frame(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  draw_topic_frame(program);
  p.draw_line({178, 17}, {178, 461}, c.drawing_colour);
  p.draw_line({180, 17}, {180, 461}, c.drawing_colour);
  p.draw_line({1, 236}, {638, 236}, c.drawing_colour);
  p.draw_line({1, 238}, {638, 238}, c.drawing_colour);
}

void draw_generator_sine_grid(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // The print_at calls pass no colour, so the labels take the one set here; the text colour is set
  // again at the end for whatever prints next.
  p.set_colour(c.drawing_colour);

  print_at(p, 4, 25, "↑");
  print_at(p, 9, 27, "0        90        180          270        360");
  print_at(p, 9, 74, "─→t/°");
  print_at(p, 3, 24, "+1");
  print_at(p, 5, 25, "U");
  print_at(p, 8, 25, "0");
  print_at(p, 13, 24, "-1");

  // The box spans 20 ... 440 of the sine picture, which starts at x = 180.
  p.draw_box({200, 39}, {620, 201});
  p.draw_line({200, 120}, {620, 120});
  const int colour = c.drawing_colour;
  // Zero lies at y = 120 and the amplitude is 80 pixels, so one 8-pixel step is a tenth of it. The
  // vertical lines stand 30 degrees apart, the first at x = 230 for 30 degrees.
  for (int y = 48; y <= 192; y += 8) p.draw_line({200, y}, {620, y}, colour, dotted_line);
  for (int x = 230; x <= 620; x += 30) p.draw_line({x, 39}, {x, 201}, colour, dotted_line);
  p.set_colour(c.text_colour);
}

void draw_speed_legend(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int colour = c.highlight_colour;
  p.draw_text({12, 468}, colour, TextFont::heading, glyph::head_left);
  p.draw_text({10, 466}, colour, TextFont::heading, std::string(glyph::key_cap) + " langsamer <- Lauf -> schneller");
  p.draw_text({235, 468}, colour, TextFont::heading, glyph::head_right);
  p.draw_text({233, 466}, colour, TextFont::heading, glyph::key_cap);
  p.draw_line({260, 463}, {260, 478}, c.text_colour);
}

std::string ask_repeat(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({280, 466}, c.highlight_colour, TextFont::heading, "nochmals n/j");
  p.draw_line({400, 463}, {400, 478}, c.text_colour);
  p.draw_text({420, 466}, c.highlight_colour, TextFont::heading, "zum Menü = 2 x <┘");
  p.draw_line({550, 463}, {550, 478}, c.text_colour);
  // Drawing the same character in the background colour erases it, so the blink leaves the rest of
  // the bar untouched.
  auto question_mark = [&](int colour) { p.draw_text({380, 466}, colour, TextFont::heading, "?"); };
  return read_key_blinking(p, {.before_first_wait = {},
                               .after_first_wait = [&] { question_mark(c.highlight_colour); },
                               .after_second_wait = [&] { question_mark(c.background_colour); }});
}

}  // namespace volt
