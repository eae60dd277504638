/*
 * Offers three lesson pages by letter, reads one key and runs the page that a table lookup finds
 * for it.
 */
#include "topics/quantities/quantities_choice.h"

#include <string>

#include "shell/main_menu.h"
#include "shell/prompts.h"
#include "topics/quantities/amplitude_page.h"
#include "topics/quantities/peak_rms_page.h"
#include "topics/quantities/wavelength_page.h"

namespace volt {

MenuTable quantities_pages() {
  return {{"a", run_quantities_page}, {"b", run_peak_rms_page}, {"c", run_wavelength_page}};
}

void choose_among_quantities_pages(Program& program, const MenuTable& pages) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({350, 96}, c.text_colour, TextFont::body, "= a");
  p.draw_text({350, 108}, c.text_colour, TextFont::body, "= b");
  p.draw_text({350, 120}, c.text_colour, TextFont::body, "= c");
  p.set_colour(c.highlight_colour);
  const std::string key = read_key_with_question_marks(p, 8, 51);
  if (key == "\r") return;
  print_at(p, 8, 51, key);
  // An unknown key or an entry without a page runs nothing but still leads to the banner. A page
  // that throws ReturnToMenu skips both the banner and the closing wait.
  if (const MenuEntry* entry = find_menu_entry(pages, key); entry != nullptr && entry->page) entry->page(program);
  draw_banner(program);
  p.wait_for_closing_key();
}

}  // namespace volt
