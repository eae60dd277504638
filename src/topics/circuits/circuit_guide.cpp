/*
 * Puts a page of German help text over the lower phasor area and takes it away again. The topic
 * picks one of two fixed text tables together with the positions that differ between the pages;
 * one routine then clears, writes, waits for a key and clears again. It keeps no state and knows
 * nothing of the circuit's values, so the diagrams come back only through the caller's callback,
 * which has to run last.
 */
#include "topics/circuits/circuit_guide.h"

#include <array>
#include <string_view>

#include "shell/prompts.h"

namespace volt {

namespace {

constexpr std::string_view guide_heading = "Anleitung zur Darstellung der Zeigerbilder bei R/L:";
constexpr std::string_view guide_prompt = "--> weiter mit RETURN <┘ ";

using GuideLines = std::array<std::string_view, 19>;

// Both tables have to fill all 19 entries: a longer list does not compile, but a shorter one would
// silently end in empty lines.
constexpr GuideLines series_guide_lines = {
    "Aus der Schaltung heraus beginnt man mit dem U/I-", "Zeigerbild. Zuerst zeichnet man die Größe, die",
    "allen Bauteilen gemeinsam ist. In der Reihen-",     "schaltung ist das der Strom I; er wird mit",
    "phi = 0° waagerecht nach rechts gelegt.",           "I ruft am Widerstand R den Spannungsfall UR",
    "hervor, der mit I in Phase ist, und an XL den",     "Spannungsfall UL, der dem Strom um 90° vor-",
    "eilt; sein Zeiger steht senkrecht nach oben.",      "Die Zeiger werden aneinandergereiht: jeder",
    "beginnt an der Spitze des vorigen. Die Linie",      "vom Ursprung zur letzten Spitze ist ihre geo-",
    "metrische Summe Uges: das Spannungsdreieck.",       "Da sich die Spannungsfälle wie die Wider-",
    "stände R, XL und Z verhalten, kann man auch",       "die Widerstandszeiger mit den gleichen Pha-",
    "senlagen und proportionalen Längen zeichnen.",      "So entsteht das Widerstandsdreieck, aus dem",
    "sich die Formeln rechts ablesen lassen.",
};

constexpr GuideLines parallel_guide_lines = {
    "Aus der Schaltung heraus beginnt man mit dem U/I-",
    "Zeigerbild. Zuerst zeichnet man die Größe, die",
    "allen Bauteilen gemeinsam ist. In der Parallel-",
    "schaltung ist das die Spannung U; sie wird mit",
    "phi = 0° waagerecht nach rechts gelegt.",
    "U treibt durch R den Strom IR, der mit U in",
    "Phase ist, und durch die Spule den Strom IL,",
    "der der Spannung um 90° nacheilt.",
    "Die Zeiger werden aneinandergereiht: jeder",
    "beginnt an der Spitze des vorigen. Ihre geo-",
    "metrische Summe ist Iges: das Stromdreieck.",
    "Da sich die Ströme wie die Leitwerte G, BL",
    "und Y verhalten, kann man auch die Leitwert-",
    "zeiger mit den gleichen Phasenlagen und mit",
    "proportionalen Längen zeichnen. So entsteht",
    "das Leitwertdreieck, aus dem sich die",
    "Formeln rechts ablesen lassen.",
    "Merke auch: phi wird immer negativ gesetzt, wenn",
    "die Spannung U dem Strom Iges nacheilt,also bei RC.",
};

struct GuideLayout {
  // Refers to one of the tables above, which live as long as the program, so a layout can be
  // returned by value.
  const GuideLines& lines;
  // The parallel page needs 442 because arrowheads of its circuit 2 reach two pixels past x = 440.
  int first_fill_right;
  int prompt_x;
};

GuideLayout layout_of(CircuitTopic topic) {
  if (topic == CircuitTopic::series) return {series_guide_lines, 440, 180};
  return {parallel_guide_lines, 442, 230};
}

}  // namespace

void show_circuit_guide(Program& program, CircuitTopic topic, const std::function<void()>& draw_circuit_2_phasors) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const GuideLayout layout = layout_of(topic);
  p.fill_box({140, 241}, {layout.first_fill_right, 462}, c.background_colour);
  p.draw_text({145, 242}, c.text_colour, TextFont::body, guide_heading);
  p.draw_line({145, 254}, {424, 254}, c.text_colour);
  int y = 260;
  for (const std::string_view line : layout.lines) {
    p.draw_text({140, y}, c.text_colour, TextFont::label, line);
    // The 19 lines run from y = 260 to 260 + 18 * 10 = 440; a twentieth at 450 would run into the
    // prompt at 452.
    y += 10;
  }
  p.draw_text({layout.prompt_x, 452}, c.highlight_colour, TextFont::label, guide_prompt);
  read_next_key(p);
  // Columns 441 and 442 are left out here; on the parallel page the callback's own drawing clears
  // them.
  p.fill_box({140, 241}, {440, 462}, c.background_colour);
  draw_circuit_2_phasors();
}

}  // namespace volt
