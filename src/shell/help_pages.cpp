/*
 * Shows two pages of notes in the menu's lower panel and asks whether to end the program. The menu
 * binds the notes pages to F1 and F2, so they run while its prompt is waiting: each fills the
 * panel, draws its table of lines, waits for a key, blanks the panel and returns to that prompt.
 * The exit question is reached through the menu's Enter key instead, and leaves either by
 * returning or by throwing EndProgram.
 */
#include "shell/help_pages.h"

#include <array>
#include <span>

#include "shell/notes.h"
#include "shell/prompts.h"

namespace volt {

namespace {

// One line of notes; y is in pixels and x is the same for all lines.
struct NotesLine {
  int y;
  std::string_view text;
};

constexpr int notes_x = 5;

// Ten lines about 11 pixels apart, the last at 441, which leaves 452 for the closing line above
// the panel's lower edge at 462.
constexpr std::array<NotesLine, 10> program_notes = {{
    {343, "* Das Programm erklärt die Entstehung von Wechselspannungen, die Kenngrößen Amplitude, Frequenz,"},
    {354, "  Phasenlage und Wellenlänge sowie Bedeutung und Abhängigkeiten der Blindwiderstände XL und XC,"},
    {365, "  die grafisch dargestellt werden."},
    {376, "* Das Programm ist interaktiv: Nach der Darstellung und den Berechnungen lassen sich die Werte"},
    {387, "  U, I, f, phi, L und C verändern; Bild und Ergebnisse folgen sofort."},
    {398, "* Reihen- und Parallelschaltungen aus R und L sowie aus R und C werden berechnet."},
    {409, "* Wechselstromleistungen (Wirk-, Blind- und Scheinleistung) werden dargestellt und berechnet."},
    {420, "  Voltarikum: freie Neufassung dieses Lehrprogramms, im Quelltext unter der MIT-Lizenz."},
    {431, "  Fragen, Fehlermeldungen und Vorschläge bitte an das Voltarikum-Projekt (siehe README-Datei)."},
    {441, "  Voltarikum läuft im Fenster, im Browser und ohne Bildschirm für Tests und Vorführungen."},
}};
// Kept out of the table because it is drawn in the highlight colour and shares its height with the
// text on how to go on.
constexpr NotesLine no_warranty = {452, "  Alle Angaben ohne Gewähr."};
// Where both notes pages say how to go on.
constexpr int go_on_x = 455;

// With nine lines the pitch can be 12 pixels: 343 + 8 * 12 = 439, and the text on how to go on
// follows at 451.
constexpr std::array<NotesLine, 9> printing_notes = {{
    {343, "* VGA-Grafik: Das Programm läuft über Windows 98/95 oder Windows 3.x oder über DOS."},
    {355, "* Drucken unter Windows: zuerst F12 drücken, dann die Druck-Taste; das Bild liegt in der Zwischenablage."},
    {367, "  Dann ein Text- oder Grafikprogramm laden, das Bild einfügen, bearbeiten und ausdrucken."},
    {379, "* Unter MS-DOS bis 6.22 wird für Drucker mit IBM-Proprinter-Emulation der Befehl GRAPHICS geladen,"},
    {391, "  für HP-Drucker GRAPHICS DESKJET, PAINTJET oder LASERJET; weitere Drucker nennt HELP GRAPHICS."},
    {403, "* Auch unter DOS druckt man mit F12 und danach der Druck-Taste."},
    {415, "* Für den Ausdruck die Farbdarstellung im Menü unter Farbauswahl wählen, wie dort empfohlen:"},
    {427, "  einfarbig: Schwarz auf Weiß (Windows), Weiß auf Schwarz (DOS); farbig: weißer oder schwarzer Grund."},
    {439, "* Voltarikum speichert mit der Druck-Taste das Bild als PNG-Datei im aktuellen Ordner."},
}};

// The lower panel of the menu, where both notes pages appear.
void fill_notes_panel(Program& program, int colour) { program.platform.fill_box({1, 343}, {638, 462}, colour); }

// The span lets one function draw both tables, which differ in length.
void draw_lines(Program& program, std::span<const NotesLine> lines, int colour) {
  for (const NotesLine& line : lines) program.platform.draw_text({notes_x, line.y}, colour, TextFont::body, line.text);
}

// The key that closes a notes page is used up: it does not choose anything in the menu.
void close_notes_on_key(Program& program) {
  read_next_key(program.platform);
  // The background colour, not the panel colour, restores the menu's look: the menu itself draws
  // nothing between its lines at y 342 and 463, so no other redrawing is needed.
  fill_notes_panel(program, program.colours.background_colour);
}

}  // namespace

void show_program_notes(Program& program) {
  const ColourRoles& c = program.colours;
  // The fill comes first because it covers whatever the panel showed before, and would cover the
  // text too.
  fill_notes_panel(program, c.panel_colour);
  draw_lines(program, program_notes, c.text_colour);
  program.platform.draw_text({notes_x, no_warranty.y}, c.highlight_colour, TextFont::body, no_warranty.text);
  program.platform.draw_text({go_on_x, no_warranty.y}, c.highlight_colour, TextFont::body,
                             "-> Weiter mit beliebiger Taste !");
  close_notes_on_key(program);
}

void show_printing_notes(Program& program) {
  const ColourRoles& c = program.colours;
  fill_notes_panel(program, c.panel_colour);
  draw_lines(program, printing_notes, c.text_colour);
  program.platform.draw_text({go_on_x, 451}, c.highlight_colour, TextFont::body, "--> Weiter mit beliebiger Taste !");
  close_notes_on_key(program);
}

// The comparison is exact: "n", "J" and "ja" all count as no.
bool exit_confirmed(std::string_view answer) { return answer.empty() || answer == "j"; }

void confirm_exit(Program& program) {
  Platform& p = program.platform;
  p.set_colour(program.colours.red_colour);
  // The tune is only queued, so the question appears while it plays.
  play_tune(p, exit_question_tune);
  p.locate(28, 10);
  // The answer stops short of the last column, whose cell holds the frame's right edge.
  const std::string answer =
      p.read_line("Wollen Sie das Programm wirklich verlassen  j oder <─┘ / n  ? ", Platform::text_columns - 1);
  // A plain return ends show_main_menu as well, and its loop draws the menu anew.
  if (!exit_confirmed(answer)) return;
  play_tune(p, farewell_tune);
  // The farewell is heard to its end before the window closes.
  p.finish_tones();
  // The loops in start_program catch only ReturnToMenu and RestartProgram, so this exception
  // passes through them and ends the run.
  throw EndProgram{0, RunEnd::program};
}

}  // namespace volt
