/*
 * Offers the three reactance pages on one prompt line, reads a key while a mark blinks at the
 * prompt, and runs the page that the key stands for. The key is first turned into a choice without
 * any drawing, and that choice then decides between returning, running a page and throwing
 * RestartProgram. A chosen page runs to its end inside this call, so control comes back to the
 * caller when the page returns.
 */
#include "topics/reactance/reactance_choice.h"

#include <string>

#include "shell/prompts.h"
#include "topics/reactance/series_lc_page.h"
#include "topics/reactance/xc_page.h"
#include "topics/reactance/xl_page.h"

namespace volt {

namespace {

constexpr int prompt_x = 350;
constexpr int prompt_y = 167;

// The prompt's place is cleared before each mark, so "?" and "¿" take turns.
void draw_prompt_mark(Program& program, std::string_view mark) {
  Platform& p = program.platform;
  p.fill_box({350, 167}, {370, 177}, program.colours.background_colour);
  p.draw_text({prompt_x, prompt_y}, program.colours.highlight_colour, TextFont::heading, mark);
}

}  // namespace

ReactanceChoice reactance_choice(std::string_view key) {
  if (key == "\r") return ReactanceChoice::main_menu;
  if (key == "a") return ReactanceChoice::xl_page;
  if (key == "b") return ReactanceChoice::xc_page;
  if (key == "c") return ReactanceChoice::series_lc_page;
  return ReactanceChoice::restart;
}

void choose_reactance_page(Program& program) {
  Platform& p = program.platform;
  const int colour = program.colours.text_colour;
  p.draw_text({60, 168}, colour, TextFont::body, "XL = a");
  p.draw_text({120, 168}, colour, TextFont::body, "Xc = b");
  p.draw_text({180, 168}, colour, TextFont::body, "XL+Xc/Berechnungen = c");
  const std::string key =
      read_key_blinking(p, {.before_first_wait = [&] { draw_prompt_mark(program, "?"); },
                            .after_first_wait = [&] { draw_prompt_mark(program, "¿"); },
                            .after_second_wait = {}});
  const ReactanceChoice choice = reactance_choice(key);
  // Enter leaves before the key is echoed, so "\r" is not drawn as text.
  if (choice == ReactanceChoice::main_menu) return;
  p.draw_text({prompt_x, prompt_y}, program.colours.highlight_colour, TextFont::heading, key);
  switch (choice) {
    case ReactanceChoice::xl_page: return run_xl_page(program);
    case ReactanceChoice::xc_page: return run_xc_page(program);
    case ReactanceChoice::series_lc_page: return run_series_lc_page(program);
    case ReactanceChoice::main_menu: return;
    // Breaking out leads to the wait and the throw below; the other cases return and do not get
    // there.
    case ReactanceChoice::restart: break;
  }
  p.wait_for_closing_key();
  throw RestartProgram{};
}

}  // namespace volt
