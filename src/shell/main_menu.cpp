/*
 * Runs the program as two nested loops: the outer one performs the start-up, the inner one shows
 * the menu again after each page. A pass through the menu draws it from the tables below, reads
 * one key, classifies it with menu_choice and calls the page or built-in action. Pages come back
 * by returning or by throwing ReturnToMenu, while RestartProgram leads back to the start-up. The
 * colours and signals in Program last from pass to pass and are reset only by the start-up.
 */
#include "shell/main_menu.h"

#include <array>
#include <string>

#include "platform/text/cp437.h"
#include "platform/text/font.h"
#include "shell/colour_page.h"
#include "shell/help_pages.h"
#include "shell/placed_text.h"
#include "shell/prompts.h"

namespace volt {

namespace {

// Positions are in pixels. A line that has a key must keep the same y as its entry in key_legends.
constexpr std::array<PlacedText, 23> menu_items = {{
    {30, 30, TextFont::heading, "* Entstehung einer sinusförmigen Wechselspannung  "},
    {50, 42, TextFont::body, "  Sinusförmige Darstellung und Zeigerdarstellung"},
    {30, 57, TextFont::heading, "* Entstehung einer 3-Phasen Wechselspannung  "},
    {50, 69, TextFont::body, "  Sinusförmige Darstellung und Zeigerdarstellung"},
    {30, 84, TextFont::heading, "* Wechselstromkenngrößen"},
    {50, 96, TextFont::body, "  Amplitude - Frequenz - Phasenlage"},
    {50, 108, TextFont::body, "  Scheitelwert - Effektivwert - Spitze-Spitze-Wert   "},
    {50, 120, TextFont::body, "  Frequenz - Periodendauer - Wellenlänge"},
    {30, 135, TextFont::heading, "* Strom und Spannung bei R - L - C  mit Zeigerbildern"},
    {30, 155, TextFont::heading, "* Blindwiderstände XL/XC:"},
    {200, 155, TextFont::body, "  Entstehung - Abhängigkeiten - Frequenzgang"},
    {30, 187, TextFont::heading, "* Reihenschaltung R - XL   und   R - XC   Scheinwiderstand Z "},
    {30, 202, TextFont::heading, "* Parallelschaltung R - XL   und   R - XC   Scheinleitwert Y "},
    {30, 217, TextFont::heading, "* Wechselstromleistungen - Darstellungen"},
    {50, 229, TextFont::body, "  Wirkleistung P  -  Blindleistung Q  -  Scheinleistung S"},
    {50, 241, TextFont::body, "  Wechselstromleistung - Berechnungen      "},
    {283, 241, TextFont::body, "*)"},  // in the highlight colour
    {30, 260, TextFont::body, "*) <- fehlt noch und wird in Kürze ergänzt "},  // in the highlight colour
    {30, 287, TextFont::heading, "* Allgemeines:"},
    {200, 287, TextFont::heading, "  Farbauswahl          "},
    {200, 299, TextFont::heading, "  Hinweise zum Programm"},
    {200, 311, TextFont::heading, "  Hinweise zum Drucken "},
    {200, 323, TextFont::heading, "  Programmende         "},
}};

// The test goes by the text itself: "*)" matches two rows, while the headings start with "* " and
// do not. Rewording those rows would change their colour.
bool is_highlighted(const PlacedText& item) { return item.text.starts_with("*)"); }

struct KeyLegend {
  int y;
  std::string_view text;
};

constexpr int key_legend_x = 500;
// These are labels only. The digits work only if program.pages has rows for them; the other keys
// are handled by menu_choice and the F1 and F2 bindings.
constexpr std::array<KeyLegend, 12> key_legends = {{
    {30, "= 1"}, {57, "= 2"}, {84, "= 3"}, {135, "= 4"}, {155, "= 5"}, {187, "= 6"},
    {202, "= 7"}, {217, "= 8"}, {287, "= f"}, {299, "= F1"}, {311, "= F2"}, {323, "= <─┘"},
}};

// Traps are switched off here on every drawing of the menu, so one that a page left on does not
// stay active in the menu.
constexpr std::array<TrapKey, 13> keys_off_in_menu = {
    TrapKey::f3, TrapKey::f4, TrapKey::f5, TrapKey::f6,    TrapKey::f7,   TrapKey::f8,  TrapKey::f9,
    TrapKey::f10, TrapKey::up, TrapKey::left, TrapKey::right, TrapKey::down, TrapKey::f12,
};

void arm_menu_keys(Platform& p) {
  p.key_trap_on(TrapKey::f1);
  p.key_trap_on(TrapKey::f2);
  for (const TrapKey key : keys_off_in_menu) p.key_trap_off(key);
}

void draw_main_menu(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  arm_menu_keys(p);
  p.clear_screen();
  // This colour also serves the frame and lines below, which are drawn without a colour argument.
  p.set_colour(c.text_colour, c.background_colour);
  // The bars are filled before the titles, frame and lines, which lie partly on top of them.
  p.fill_box({0, 0}, {639, 16}, c.bar_colour);
  p.fill_box({0, 463}, {639, 479}, c.bar_colour);
  p.draw_text({70, 2}, c.text_colour, TextFont::heading, " >>>>>                 Voltarikum                 <<<<< ");
  draw_banner(program);
  p.draw_text({555, 466}, c.text_colour, TextFont::heading, version_stamp);
  p.draw_box({0, 0}, {639, 479});
  p.draw_line({0, 16}, {639, 16});
  p.draw_line({0, 342}, {639, 342});
  p.draw_line({0, 463}, {639, 463});
  for (const PlacedText& item : menu_items) {
    p.draw_text({item.x, item.y}, is_highlighted(item) ? c.highlight_colour : c.text_colour, item.font, item.text);
  }
  for (const KeyLegend& legend : key_legends)
    p.draw_text({key_legend_x, legend.y}, c.text_colour, TextFont::heading, legend.text);
  // Stays current after this function returns: "Auswahl", the blinking question marks and the
  // echoed key are all printed in it.
  p.set_colour(c.highlight_colour);
  // The handler keeps a reference to program, which must therefore outlive the binding.
  p.bind_key(TrapKey::f1, [&program] { show_program_notes(program); });
  p.bind_key(TrapKey::f2, [&program] { show_printing_notes(program); });
  print_at(p, 9, 69, "Auswahl");
}

// A key the menu does not know: asked once more, then back to the menu.
void answer_unknown_key(Program& program) {
  Platform& p = program.platform;
  p.set_colour(program.colours.text_colour);
  print_at(p, 4, 52, "Auswahl");
  // The second key is only echoed, never acted on: pressing "1" here shows "1" and leads back to
  // the menu, where it must be pressed again.
  const std::string key = read_key_with_question_marks(p, 4, 61);
  print_at(p, 4, 61, key);
}

void run_page(Program& program, const Page& page) {
  // Calling an empty std::function would throw, so a table row without a page just leads back to
  // the menu.
  if (page) page(program);
}

}  // namespace

const MenuEntry* find_menu_entry(const MenuTable& pages, std::string_view key) {
  // With duplicate keys the first row wins. The pointer returned refers into the table, so it is
  // valid only while the table is not changed.
  for (const MenuEntry& entry : pages)
    if (entry.key == key) return &entry;
  return nullptr;
}

MenuChoice menu_choice(std::string_view key, const MenuTable& pages) {
  // The menu's own keys are tested before the table, so a row with the key "f" could never be
  // chosen.
  if (key == colour_page_key) return MenuChoice::colour_page;
  if (key == exit_key) return MenuChoice::exit_question;
  for (const std::string_view redraw : redraw_keys)
    if (key == redraw) return MenuChoice::redraw;
  return find_menu_entry(pages, key) != nullptr ? MenuChoice::table_page : MenuChoice::unknown;
}

void draw_banner(Program& program) {
  std::string banner = "ein »Ferrantix";
  banner += glyph::registered_sign;
  banner += "« -Programm";
  program.platform.draw_text({222, 466}, program.colours.text_colour, TextFont::heading, banner);
}

void start_up(Program& program) {
  Platform& p = program.platform;
  // Selects the voltage again and sets all amplitudes and phases to 0.
  program.signals = {};
  // A restart therefore drops a scheme chosen on the colour page, whereas a return to the menu
  // keeps it.
  select_full_colour_scheme(program.colours);
  // The fonts are embedded and need no work buffer of their own, so there is no buffer to request here.
  p.register_font(TextFont::heading, builtin_font(BuiltinFont::heading31));
  p.register_font(TextFont::label, builtin_font(BuiltinFont::small32));
  p.register_font(TextFont::body, builtin_font(BuiltinFont::body35));
  p.set_graphics_mode();
}

void start_program(Program& program) {
  for (;;) {
    try {
      start_up(program);
      for (;;) {
        try {
          // A normal return and ReturnToMenu have the same effect: the inner loop goes round
          // without a new start-up. Other exceptions leave the inner loop.
          show_main_menu(program);
        } catch (const ReturnToMenu&) {
        }
      }
    } catch (const RestartProgram&) {
    }
  }
}

void show_main_menu(Program& program) {
  Platform& p = program.platform;
  draw_main_menu(program);
  // F1 and F2 are handled by their traps during this wait, so the notes pages open and close
  // without ending it.
  const std::string key = read_key_with_question_marks(p, 10, 72);
  // Printing Enter only moves the cursor: the "¿" stays.
  if (key != "\r") print_at(p, 10, 72, key);
  // Switched off before anything chosen runs, so that F1 or F2 cannot paint the notes over another
  // page; the next drawing of the menu switches them on again.
  p.key_trap_off(TrapKey::f1);
  p.key_trap_off(TrapKey::f2);

  switch (menu_choice(key, program.pages)) {
    case MenuChoice::colour_page: return choose_colour_scheme(program);
    // The pointer needs no null check: menu_choice gives table_page only when the same search in
    // the same table has found a row.
    case MenuChoice::table_page: return run_page(program, find_menu_entry(program.pages, key)->page);
    case MenuChoice::redraw: return;
    case MenuChoice::exit_question: return confirm_exit(program);
    case MenuChoice::unknown: return answer_unknown_key(program);
  }
}

}  // namespace volt
