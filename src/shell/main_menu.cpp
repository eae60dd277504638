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

constexpr std::array<PlacedText, 23> menu_items = {{
    {30, 30, 31, "* Entstehung einer sinusförmigen Wechselspannung  "},
    {50, 42, 35, "  Sinusförmige Darstellung und Zeigerdarstellung"},
    {30, 57, 31, "* Entstehung einer 3-Phasen Wechselspannung  "},
    {50, 69, 35, "  Sinusförmige Darstellung und Zeigerdarstellung"},
    {30, 84, 31, "* Wechselstromkenngrößen"},
    {50, 96, 35, "  Amplitude - Frequenz - Phasenlage"},
    {50, 108, 35, "  Scheitelwert - Effektivwert - Spitze-Spitze-Wert   "},
    {50, 120, 35, "  Frequenz - Periodendauer - Wellenlänge"},
    {30, 135, 31, "* Strom und Spannung bei R - L - C  mit Zeigerbildern"},
    {30, 155, 31, "* Blindwiderstände XL/XC:"},
    {200, 155, 35, "  Entstehung - Abhängigkeiten - Frequenzgang"},
    {30, 187, 31, "* Reihenschaltung R - XL   und   R - XC   Scheinwiderstand Z "},
    {30, 202, 31, "* Parallelschaltung R - XL   und   R - XC   Scheinleitwert Y "},
    {30, 217, 31, "* Wechselstromleistungen - Darstellungen"},
    {50, 229, 35, "  Wirkleistung P  -  Blindleistung Q  -  Scheinleistung S"},
    {50, 241, 35, "  Wechselstromleistung - Berechnungen      "},
    {283, 241, 35, "*)"},  // in the highlight colour
    {30, 260, 35, "*) <- fehlt noch und wird in Kürze ergänzt "},  // in the highlight colour
    {30, 287, 31, "* Allgemeines:"},
    {200, 287, 31, "  Farbauswahl          "},
    {200, 299, 31, "  Hinweise zum Programm"},
    {200, 311, 31, "  Hinweise zum Drucken "},
    {200, 323, 31, "  Programmende         "},
}};

bool is_highlighted(const PlacedText& item) { return item.text.starts_with("*)"); }

struct KeyLegend {
  int y;
  std::string_view text;
};

constexpr int key_legend_x = 500;
constexpr std::array<KeyLegend, 12> key_legends = {{
    {30, "= 1"}, {57, "= 2"}, {84, "= 3"}, {135, "= 4"}, {155, "= 5"}, {187, "= 6"},
    {202, "= 7"}, {217, "= 8"}, {287, "= f"}, {299, "= F1"}, {311, "= F2"}, {323, "= <─┘"},
}};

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
  program.horizontal_offset = 0;
  p.set_colour(c.text_colour, c.background_colour);
  p.fill_box(0, 0, 639, 16, c.bar_colour);
  p.fill_box(0, 463, 639, 479, c.bar_colour);
  p.draw_text(2, 70, c.text_colour, 31, 1, " >>>>>                 Voltarikum                 <<<<< ");
  draw_banner(program);
  p.draw_text(466, 555, c.text_colour, 31, 1, version_stamp);
  p.draw_box(0, 0, 639, 479);
  p.draw_line(0, 16, 639, 16);
  p.draw_line(0, 342, 639, 342);
  p.draw_line(0, 463, 639, 463);
  for (const PlacedText& item : menu_items) {
    p.draw_text(item.y, item.x, is_highlighted(item) ? c.highlight_colour : c.text_colour, item.font, 1, item.text);
  }
  for (const KeyLegend& legend : key_legends) p.draw_text(legend.y, key_legend_x, c.text_colour, 31, 1, legend.text);
  p.set_colour(c.highlight_colour);
  p.bind_key(TrapKey::f1, [&program] { show_program_notes(program); });
  p.bind_key(TrapKey::f2, [&program] { show_printing_notes(program); });
  print_at(p, 9, 69, "Auswahl");
}

// A key the menu does not know: asked once more, then back to the menu.
void answer_unknown_key(Program& program) {
  Platform& p = program.platform;
  p.set_colour(program.colours.text_colour);
  print_at(p, 4, 52, "Auswahl");
  const std::string key = read_key_with_question_marks(p, 4, 61);
  print_at(p, 4, 61, key);
}

void run_page(Program& program, const Page& page) {
  if (page) page(program);
}

}  // namespace

MenuChoice menu_choice(std::string_view key) {
  struct Entry {
    std::string_view key;
    MenuChoice choice;
  };
  static constexpr std::array<Entry, 12> table = {{
      {"f", MenuChoice::colour_page}, {"1", MenuChoice::single_phase}, {"2", MenuChoice::three_phase},
      {"3", MenuChoice::quantities},  {"4", MenuChoice::rlc},          {"5", MenuChoice::reactance},
      {"6", MenuChoice::series},      {"7", MenuChoice::parallel},     {"8", MenuChoice::power},
      {"9", MenuChoice::redraw},      {"ü", MenuChoice::redraw},       {"\r", MenuChoice::exit_question},
  }};
  for (const Entry& entry : table)
    if (entry.key == key) return entry.choice;
  return MenuChoice::unknown;
}

void draw_banner(Program& program) {
  std::string banner = "ein »Ferrantix";
  banner += glyph::registered_sign;
  banner += "« -Programm";
  program.platform.draw_text(466, 222, program.colours.text_colour, 31, 1, banner);
}

void start_up(Program& program) {
  Platform& p = program.platform;
  program.horizontal_offset = 0;
  program.signals = {};
  select_full_colour_scheme(program.colours);
  // The fonts are embedded and need no work buffer of their own, so there is no buffer to request here.
  p.register_font(31, builtin_font(BuiltinFont::heading31));
  p.register_font(32, builtin_font(BuiltinFont::small32));
  p.register_font(35, builtin_font(BuiltinFont::body35));
  p.set_graphics_mode();
}

void start_program(Program& program) {
  for (;;) {
    try {
      start_up(program);
      for (;;) {
        try {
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
  const std::string key = read_key_with_question_marks(p, 10, 72);
  print_at(p, 10, 72, key);
  p.key_trap_off(TrapKey::f1);
  p.key_trap_off(TrapKey::f2);

  const MenuPages& pages = program.pages;
  switch (menu_choice(key)) {
    case MenuChoice::colour_page: return choose_colour_scheme(program);
    case MenuChoice::single_phase: return run_page(program, pages.single_phase);
    case MenuChoice::three_phase: return run_page(program, pages.three_phase);
    case MenuChoice::quantities: return choose_quantities_page(program);
    case MenuChoice::rlc: return run_page(program, pages.rlc);
    case MenuChoice::reactance: return run_page(program, pages.reactance);
    case MenuChoice::series: return run_page(program, pages.series);
    case MenuChoice::parallel: return run_page(program, pages.parallel);
    case MenuChoice::power: return run_page(program, pages.power);
    case MenuChoice::redraw: return;
    case MenuChoice::exit_question: return confirm_exit(program);
    case MenuChoice::unknown: return answer_unknown_key(program);
  }
}

void choose_quantities_page(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text(96, 350, c.text_colour, 35, 1, "= a");
  p.draw_text(108, 350, c.text_colour, 35, 1, "= b");
  p.draw_text(120, 350, c.text_colour, 35, 1, "= c");
  p.set_colour(c.highlight_colour);
  const std::string key = read_key_with_question_marks(p, 8, 51);
  if (key == "\r") return;
  print_at(p, 8, 51, key);
  if (key == "a") run_page(program, program.pages.quantities);
  if (key == "b") run_page(program, program.pages.peak_rms);
  if (key == "c") run_page(program, program.pages.wavelength);
  draw_banner(program);
  p.wait_for_closing_key();
}

}  // namespace volt
