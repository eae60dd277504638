#include "topics/generation/single_phase.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/screen/point_walk.h"
#include "shell/prompts.h"
#include "shell/topic_frame.h"
#include "topics/generation/generator_frame.h"
#include "topics/generation/generator_run.h"

namespace volt {

namespace {

constexpr int description_x = 185;
constexpr int description_top = 257;
constexpr int description_pitch = 12;

// The explanation, in the text colour. The last line is the heading of the pointer's meanings below; its
// leading blanks put it over the underline.
constexpr std::array<std::string_view, 14> description_lines = {{
    "* Eine sinusförmige Wechselspannung kann durch Rotation eines Magneten",
    "   in der Nähe einer Spule erzeugt werden. Das Magnetfeld in der Spule",
    "   steigt dabei sinusförmig an, fällt wieder ab und kehrt seine Richtung um.",
    "   Durch Induktion entsteht so in der Wicklung L1 die sinusförmige Spannung.",
    "* In der NF- und HF-Technik werden sinusförmige Spannungen mit LC-, RC-",
    "   oder Quarzoszillatoren erzeugt.",
    "* Die Sinuskurve ist die Projektion eines rotierenden Zeigers, aufgetragen",
    "   über einer Zeitachse:",
    "              1 Umdrehung = 1 Periodendauer T",
    "* Deshalb stellt man sinusförmige Größen üblicherweise in der",
    "   Zeigerdarstellung dar. Der Zeiger dreht sich gegen den Uhrzeigersinn;",
    "   seine Projektion auf die senkrechte Achse ergibt den Augenblickswert",
    "   der Spannung.",
    "                             Zeigerdarstellung",
}};

// What a pointer means, one line each in its own colour.
struct MeaningLine {
  int ColourRoles::*colour;
  std::string_view text;
};
// The body font has no degree sign: two blanks keep its place after the "0" of the second line.
constexpr std::array<MeaningLine, 3> pointer_meanings = {{
    {&ColourRoles::light_blue_colour, "Zeigerlänge = Scheitelwert / Amplitude"},
    {&ColourRoles::brown_colour, "Zeigerstellung = Phasenlage bei t = 0 (Bezugsrichtung 0  = waagerecht rechts)"},
    {&ColourRoles::light_green_colour, "Umdrehungen pro Sekunde = Frequenz (im Zeigerbild nicht sichtbar)"},
}};

constexpr int phasor_circle_radius = 81;
using DiscHalfWidths = std::array<int, 2 * phasor_circle_radius + 1>;

// For each row of the phasor circle, from the top, the distance from the centre column to the row's innermost
// circle point: the row's interior lies strictly inside it.
const DiscHalfWidths& phasor_disc_half_widths() {
  static const DiscHalfWidths widths = [] {
    DiscHalfWidths inner{};
    inner.fill(phasor_circle_radius + 1);
    walk_circle(phasor_circle_radius, [&inner](int dx, int dy) {
      int& width = inner[static_cast<std::size_t>(dy + phasor_circle_radius)];
      width = std::min(width, std::abs(dx));
    });
    return inner;
  }();
  return widths;
}

// Everything inside the phasor circle goes back to the background; the circle itself stays.
void clear_phasor_disc(Platform& p) {
  const DiscHalfWidths& widths = phasor_disc_half_widths();
  for (int dy = -phasor_circle_radius; dy <= phasor_circle_radius; ++dy) {
    const int reach = widths[static_cast<std::size_t>(dy + phasor_circle_radius)] - 1;
    if (reach >= 0) p.fill_box({90 - reach, 120 + dy}, {90 + reach, 120 + dy}, 0);
  }
}

void draw_single_phase_heads(Program& program) {
  draw_generator_heads(program, ">>>>>   Erzeugung der sinusförmigen Wechselspannung   <<<<<",
                       "Wechselstrom-Generator :");
}

void draw_single_phase_generator(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.set_colour(c.highlight_colour);
  print_at(p, 22, 18, "L1");
  p.draw_circle({90, 360}, 75, c.drawing_colour);
  p.draw_circle({90, 360}, 32, c.drawing_colour);
  // The coil on the stator's right with its two leads, then the foot, each from where the last left the pen.
  p.draw_macro("C=TA0BU5BR38ND20R30D10L30U5BR20BR10ND15BL65", {static_cast<double>(c.drawing_colour)});
  p.draw_macro("TA0BD72BL27G20R90H20");
  p.flood_fill({130, 360}, 14, c.drawing_colour);
  // One column left of its place, so that the foot of the "1" keeps clear of the lead at x 161.
  p.draw_text({149, 378}, c.highlight_colour, TextFont::label, "U1");
  p.draw_text({123, 378}, c.highlight_colour, TextFont::label, "U2");
}

void draw_single_phase_description(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  int y = description_top;
  for (const std::string_view line : description_lines) {
    p.draw_text({description_x, y}, c.text_colour, TextFont::body, line);
    y += description_pitch;
  }
  p.draw_line({300, 425}, {400, 425}, c.text_colour);
  for (const MeaningLine& line : pointer_meanings) {
    p.draw_text({description_x, y}, c.*line.colour, TextFont::body, line.text);
    y += description_pitch;
  }
  p.draw_text({503, 438}, c.brown_colour, TextFont::label, "°");
  finish_generator_description(program);
}

void draw_single_phase_phasor(Program& program, float theta) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_circle({90, 120}, phasor_circle_radius, c.circle_colour);
  clear_phasor_disc(p);
  p.draw_line({90, 40}, {90, 200}, c.circle_colour);
  p.draw_line({10, 120}, {170, 120}, c.circle_colour);
  p.draw_macro("BM90,120");
  draw_pointer(p, theta, c.blue_colour);
  const float tip_y = sine_curve_y(theta);
  const float tip_x = pointer_tip_x(theta);
  p.draw_line({tip_x, 120}, {tip_x, tip_y}, c.light_blue_colour);
  // Never erased during a run: these lines hatch the area under the curve every 4 degrees.
  p.draw_line({theta + 200, 120}, {theta + 200, tip_y}, c.light_blue_colour);
}

void animate_single_phase(Program& program, GeneratorRun& run) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_circle({90, 360}, 32, c.drawing_colour);
  animate_revolution(
      program, run, [&](float theta) { draw_single_phase_phasor(program, theta); },
      [&](float t, int column) { p.set_pixel({column, sine_curve_y(t)}, c.blue_colour); });
}

void mark_single_phase_end(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({153, 108}, c.blue_colour, TextFont::heading, "U");
  // The sense of rotation: an arc over the rotor, counter-clockwise, with its arrowhead at the left end.
  p.draw_arc({90, 360}, 45, c.drawing_colour, pi_value / 4, 3 * pi_value / 4);
  p.draw_macro("BM58,329C=TA60NR7TA25NR7TA0", {static_cast<double>(c.drawing_colour)});
}

void draw_period_annotation(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  const int colour = c.drawing_colour;
  p.draw_line({200, 201}, {200, 220}, colour);
  p.draw_line({560, 201}, {560, 220}, colour);
  p.draw_line({200, 218}, {560, 218}, colour);
  p.draw_line({200, 218}, {207, 216}, colour);
  p.draw_line({200, 218}, {207, 220}, colour);
  p.fill_box({206, 216}, {207, 220}, colour);
  p.draw_line({560, 218}, {553, 216}, colour);
  p.draw_line({560, 218}, {553, 220}, colour);
  p.fill_box({553, 216}, {554, 220}, colour);
  p.draw_text({260, 205}, colour, TextFont::body, "1 Schwingungsdauer = 1 Periodendauer T");
  p.draw_text({185, 226}, c.highlight_colour, TextFont::label,
              "Frequenz f = Anzahl der Schwingungen pro Sekunde in 1/s = Hz (Hertz)");
  // f = 1/T as a fraction in a value box.
  p.fill_box({565, 203}, {633, 223}, c.value_box_colour);
  p.draw_text({597, 204}, colour, TextFont::label, "1");
  p.draw_text({572, 210}, colour, TextFont::label, "f =    (Hz)");
  p.draw_text({596, 215}, colour, TextFont::label, "T");
  p.draw_line({592, 213}, {604, 213}, colour);
}

}  // namespace

void run_single_phase_topic(Program& program) {
  static constexpr GeneratorPageDrawing page{
      single_phase_start_delay, draw_single_phase_heads, draw_single_phase_generator, draw_single_phase_description,
      animate_single_phase,     mark_single_phase_end,   draw_period_annotation,      false};
  run_generator_page(program, page);
}

}  // namespace volt
