/*
 * Animates two in-phase waves on a line and, below them, arc-shaped field fronts between two
 * dipoles; each Right key moves both by 15 pixels. run_wavelength_page_with_values resets the
 * shared WavelengthValues, paints the static scene and text, then runs the key loop. advance_waves
 * changes numbers only; the next draw_wave_pass replaces the waves point by point and calls
 * update_field part-way through the sweep. The screen is not cleared between passes: old shapes
 * are painted over where they stood, so their former positions must still be stored or computable
 * at that moment.
 */
#include "topics/quantities/wavelength_page.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/text/cp437.h"
#include "shell/main_menu.h"
#include "shell/topic_frame.h"
#include "shell/placed_text.h"

namespace volt {

namespace {

// Serves as degrees of wave_phase and as pixels alike: one unit of phase shifts the line waves one
// pixel to the right.
constexpr float wave_step = 15;
constexpr float full_wave_phase = 360;
// The field trigger runs up to the end of the sweep and then starts again 540 lower.
constexpr float field_trigger_limit = 600;
// 540 is three wavelengths of 180 pixels, so the fronts land on the same pattern again. 585 + 15 =
// 600 becomes 60; 600 itself would not be met, because the sweep ends at 599.
constexpr float field_trigger_rewind = 540;
constexpr float label_x_at_entry = 63;
constexpr float label_x_limit = 535;
// Once restarted, the labels run up to 530; the next step gives 545 and so 185. That is 360 pixels
// or two wavelengths back, which keeps their place relative to the wave.
constexpr float label_x_restart = 185;
constexpr float lambda_mark_x_at_entry = 221;
constexpr float lambda_mark_x_limit = 440;
// 431 + 15 = 446 passes the limit and becomes 86, also two wavelengths back. Nine steps from 86
// lead to the entry value 221.
constexpr float lambda_mark_x_restart = 86;
// A field front jumps 12 steps (180 pixels, one wavelength) at a time and comes back 48 steps when it has left
// the field.
constexpr float front_jump_steps = 12;
// 48 steps of 15 are 720 pixels, as much as the four jumps of advance_fronts_four_times together.
constexpr float front_rewind_steps = 48;
constexpr float front_limit_x = 645;

// The line: its axis, the sweep over it from its end to its start, and the two waves of wavelength 180 pixels.
constexpr int line_axis_y = 90;
constexpr int line_end_x = 620;
// The sweep covers x 619 down to 21, just between the dotted end lines at 620 and 20.
constexpr int sweep_length = 599;
constexpr double voltage_wave_amplitude = 35;
constexpr double current_wave_amplitude = 25;
// The field: arcs of radius 100 about (x, 260), the part facing right.
constexpr int field_y = 260;
constexpr double field_line_radius = 100;
constexpr int transmitter_x = 25;
constexpr int receiver_x = 617;
// The dimension arrows of the field and of the upper panel are drawn this much left of the λ-mark x.
constexpr float field_lambda_offset = -2;
constexpr float line_lambda_offset = 5;
constexpr int field_lambda_y = 260;
constexpr int upper_lambda_y = 51;
constexpr int lambda_dimension_length = 178;
constexpr int line_mark_length = 180;
constexpr int line_mark_y = 130;


// The y of a line wave at sweep angle a (the wave shows 2a degrees).
double line_wave_y(double amplitude, double a) { return -amplitude * std::sin(radians(2 * a)) + line_axis_y; }

// Has no start position of its own: the moves begin where the previous drawing call left the pen,
// so the order of the calls around it matters.
void run_macro_at_pen(Platform& p, int colour, std::string_view moves) {
  // The macro colour and rotation belong to the platform and outlast any page, so each figure sets both.
  p.draw_macro(std::string("C=TA0") + std::string(moves), {static_cast<double>(colour)});
}

// The three = signs take colour, x and y in this order. The closing TA0 undoes the turns for later
// macros.
void draw_lambda(Platform& p, double x, double y, int colour) {
  p.draw_macro("C=BM=,=TA340R1TA300R3TA230NR4TA300R4TA340R1TA0", {static_cast<double>(colour), x, y});
}

void draw_field_line(Platform& p, double x, int colour) {
  const double pi = static_cast<double>(pi_value);
  // From 7π/4 to π/4 is the quarter circle around the rightward direction, so the foremost point
  // of the line is at x + 100 and not at x.
  p.draw_arc({x, field_y}, field_line_radius, colour, 7 * pi / 4, pi / 4);
}

void draw_dipole(Program& program, int x) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  p.draw_circle({x, 258}, 2, colour);
  run_macro_at_pen(p, colour, "BR1BU2U32L1D32");
  p.draw_circle({x, 264}, 2, colour);
  // These moves add up to one pixel right of where they began.
  run_macro_at_pen(p, colour, "BR1BD2D32L1U32BU2BR1");
}

void draw_line_axis(Program& program) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  p.draw_line({22, line_axis_y}, {618, line_axis_y}, colour);
  for (int x = 50; x <= 590; x += 30) p.draw_line({x, 88}, {x, 92}, colour);
}

// A dimension arrow from x1 to x2 with the λ above its middle, shifted left by the offset.
void draw_dimension_arrow(Platform& p, double x1, double x2, double y, double offset, int colour) {
  // The offset is subtracted, so 5 moves the arrow left and -2 moves it right. A mark at 221 with
  // offset 5 gives an arrow from 216 to 394.
  const double left = x1 - offset;
  const double right = x2 - offset;
  p.draw_line({left, y}, {right, y}, colour);
  p.draw_line({left, y}, {left + 6, y - 2}, colour);
  p.draw_line({left, y}, {left + 6, y + 2}, colour);
  p.draw_line({right, y}, {right - 6, y - 2}, colour);
  p.draw_line({right, y}, {right - 6, y + 2}, colour);
  draw_lambda(p, 80 + left, y - 8, colour);
}

// Also leaves its offset in v for mark_line_wavelength, so the later of two calls decides: 5 after
// draw_initial_field, -2 after draw_lambda_dimensions.
void draw_lambda_dimension(Program& program, WavelengthValues& v, int y, float offset) {
  draw_dimension_arrow(program.platform, v.lambda_mark_x, v.lambda_mark_x + lambda_dimension_length, y, offset,
                       program.colours.drawing_colour);
  v.lambda_offset = offset;
}

// Needs the same mark position, y and offset as the drawing call, or the background colour misses
// the old pixels.
void erase_lambda_dimension(Program& program, const WavelengthValues& v, int y, float offset) {
  draw_dimension_arrow(program.platform, v.lambda_mark_x, v.lambda_mark_x + lambda_dimension_length, y, offset,
                       program.colours.background_colour);
}

// --- the static scene ---

void draw_line_ends(Program& program) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  p.draw_line({20, 35}, {20, 155}, colour, dotted_line);
  p.draw_line({620, 35}, {620, 155}, colour, dotted_line);
  draw_line_axis(program);
  // The generator at the line's start, with its lead and ground.
  p.draw_circle({20, line_axis_y}, 2, colour);
  run_macro_at_pen(p, colour, "BL2L8D17R8D16L16U16R8BD16D19L5D1R10U1L5");
  p.draw_text({8, 112}, colour, TextFont::label, "≈");
  // The load resistor at its end, with ground.
  p.draw_circle({620, line_axis_y}, 2, colour);
  run_macro_at_pen(p, colour, "BR2R8D15R5D20L10U20R5BD20D15L5D1R10U1L5");
  p.draw_text({624, 77}, colour, TextFont::label, "Ra");
}

void draw_dipoles(Program& program) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  draw_dipole(program, transmitter_x);
  // Goes on from the pen position that draw_dipole leaves, so nothing may be drawn between the two
  // calls.
  run_macro_at_pen(p, colour, "BL3L10D33R6D16L16U16R10BL2BD16D19L5D1R10U1L5BU35BL2U39R13");
  p.draw_text({9, 302}, colour, TextFont::label, "≈");
  draw_dipole(program, receiver_x);
  run_macro_at_pen(p, colour, "BR2R3D20R8U13R5U20L10D20R5BU20U13L8D20L3");
  p.draw_text({624, 287}, colour, TextFont::label, "Ra");
}

void draw_wavelength_footer(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({5, 466}, c.legend_colour, TextFont::heading, "Wellen laufen lassen: -> um je 15° weiter mit");
  draw_key_cap(p, c.legend_colour, 308, 466, {310, 468, TextFont::heading, glyph::head_right});
  p.draw_line({422, 464}, {422, 478}, c.text_colour);
  p.draw_text({430, 466}, c.legend_colour, TextFont::heading, "<┘ = Fertigstellen");
}

void draw_wavelength_scene(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.key_trap_on(TrapKey::right);
  p.clear_screen();
  p.fill_box({0, 0}, {639, 16}, c.bar_colour);
  p.fill_box({0, 464}, {639, 478}, c.background_colour);
  p.draw_text({555, 466}, c.text_colour, TextFont::heading, version_stamp);
  p.draw_line({552, 464}, {552, 478}, c.text_colour);
  // Comes after the two fills, which span the full width and would paint over frame lines in their
  // rows.
  draw_topic_frame(program);
  p.draw_line({0, 343}, {639, 343}, c.text_colour);
  draw_line_ends(program);
  draw_dipoles(program);
  p.draw_text({21, 145}, c.drawing_colour, TextFont::heading, std::string(glyph::head_left) + " Leitungsanfang");
  p.draw_text({520, 145}, c.drawing_colour, TextFont::heading, "Leitungsende " + std::string(glyph::head_right));
  draw_wavelength_footer(program);
}

constexpr std::array<PlacedText, 11> wavelength_explanation = {{
    {5, 19, TextFont::body,
     "Die obere Darstellung zeigt eine Momentaufnahme der Spannungs- und Stromwellen auf der Leitung."},
    {5, 31, TextFont::body,
     "Positive Halbwellen sind Elektronenverdünnungen, negative Halbwellen Elektronenverdichtungen."},
    {5, 165, TextFont::body,
     "Die mittlere Darstellung zeigt die Feldlinien des elektrischen Feldes, die sich von der Sende-"},
    {5, 177, TextFont::body, "antenne aus mit Lichtgeschwindigkeit im Raum ausbreiten."},
    // The gap after "Wellenlänge" takes a λ.
    {5, 346, TextFont::body,
     "Die Wellenlänge     ist auf Leitungen der Abstand zweier positiver oder negativer Spannungsmaxima."},
    {5, 358, TextFont::body,
     "Die Wellen laufen auf Leitungen mit einer Geschwindigkeit v, die von der Art der Leitung abhängt:"},
    {5, 370, TextFont::body, "bei symmetrischen Leitungen etwa v = 200000km/s .... 250000km/s,"},
    {5, 382, TextFont::body, "bei Koaxialleitungen etwa v = 50000km/s .... 150000km/s."},
    {5, 396, TextFont::body,
     "Im Funkfeld ist die Wellenlänge der Abstand zweier Orte mit gleichem Feldzustand; die Wellen"},
    {5, 408, TextFont::body, "breiten sich dort mit Lichtgeschwindigkeit aus: c = 300000km/s."},
    {5, 420, TextFont::body, "Allgemein gilt:"},
}};

constexpr std::array<PlacedText, 3> general_formula = {{
    {95, 435, TextFont::body, "Wellenlänge     ="},
    {205, 427, TextFont::body, "Ausbreitungsgeschwindigkeit v"},
    {255, 443, TextFont::body, "Frequenz f"},
}};

constexpr std::array<PlacedText, 3> radio_formula = {{
    {540, 435, TextFont::body, "="},
    {560, 427, TextFont::body, "c"},
    {561, 443, TextFont::body, "f"},
}};

// Besides drawing the text it sets label_x, which the first wave pass needs, so it has to run
// before animate_wavelength.
void draw_wavelength_text(Program& program, WavelengthValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({10, 2}, c.text_colour, TextFont::heading,
              " >>>>> Die Wellenlänge von HF-Wellen in Leitungen und im elektromagnetischen HF-Feld <<<<<");
  draw_texts_at(p, c.text_colour, wavelength_explanation);
  draw_lambda(p, 103, 349, c.text_colour);

  p.fill_box({90, 424}, {385, 458}, c.value_box_colour);
  draw_texts_at(p, c.blue_colour, general_formula);
  draw_lambda(p, 173, 437, c.blue_colour);
  p.draw_line({200, 441}, {380, 441}, c.blue_colour);
  p.read_as({90, 424}, {385, 458}, "Wellenlänge Lambda gleich Ausbreitungsgeschwindigkeit v durch Frequenz f");

  p.draw_text({420, 420}, c.text_colour, TextFont::body, "im Funkfeld gilt:");
  p.fill_box({518, 424}, {580, 458}, c.value_box_colour);
  draw_lambda(p, 525, 437, c.blue_colour);
  draw_texts_at(p, c.blue_colour, radio_formula);
  p.draw_line({552, 441}, {572, 441}, c.blue_colour);
  p.read_as({518, 424}, {580, 458}, "Lambda gleich c durch f");

  v.wave_phase = 0;
  v.label_x = label_x_at_entry;
}

// --- the field ---

// The three fronts of an update that comes at sweep index i.
void place_fronts(WavelengthValues& v, double i) {
  // front_1 is the old centre line of a group, front_2 lies 8 pixels left of it and front_3 7
  // pixels right. With step 15 and i = 15 they are -58, -66 and -51.
  const double s = v.step;
  v.front_1 = static_cast<float>(i - 5 * s + 2);
  v.front_2 = static_cast<float>(i - 5.5 * s + 1.5);
  v.front_3 = static_cast<float>(i - 4.5 * s + 1.5);
}

// Draws the group one step ahead of the stored fronts. The arcs cross the receiver, so it is
// restored here, before them, and they lie on top.
void draw_magenta_fronts(Program& program, const WavelengthValues& v) {
  Platform& p = program.platform;
  draw_dipole(program, receiver_x);
  for (const float front : {v.front_1, v.front_2, v.front_3})
    draw_field_line(p, v.step + front, program.colours.magenta_colour);
}

// Moves one group a step to the right: the old centre turns blue again, the old flanks are erased,
// then the new group is drawn. With front_1 at 122 the flanks 114 and 129 go, and the new lines
// come at 129, 137 and 144. Since 129 is both erased and drawn, magenta has to come last.
void draw_field_fronts(Program& program, const WavelengthValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // A group this far left gets no blue line and no erasing; -58, for example, lies before the
  // leftmost blue line at -43.
  if (v.front_1 > -45) {
    draw_field_line(p, v.front_1, c.blue_colour);
    draw_field_line(p, v.front_2, c.background_colour);
    draw_field_line(p, v.front_3, c.background_colour);
  }
  draw_magenta_fronts(program, v);
}

// One jump is 12 * 15 = 180 pixels. 482 becomes 662, which is past 645, and so goes back by 720 to
// -58.
void advance_front(float& front, float step) {
  front += front_jump_steps * step;
  if (front >= front_limit_x) front -= front_rewind_steps * step;
}

void advance_fronts(Program& program, WavelengthValues& v) {
  for (float* front : {&v.front_1, &v.front_2, &v.front_3}) advance_front(*front, v.step);
  draw_field_fronts(program, v);
}

// Four jumps of one wavelength visit the groups across the field. A front that is rewound on the
// way ends where it began: -58, 122, 302, 482 and -58 again.
void advance_fronts_four_times(Program& program, WavelengthValues& v) {
  for (int n = 0; n < 4; ++n) advance_fronts(program, v);
}

void erase_lambda_dimensions(Program& program, const WavelengthValues& v) {
  erase_lambda_dimension(program, v, upper_lambda_y, line_lambda_offset);
  erase_lambda_dimension(program, v, field_lambda_y, field_lambda_offset);
}

void draw_lambda_dimensions(Program& program, WavelengthValues& v) {
  draw_lambda_dimension(program, v, upper_lambda_y, line_lambda_offset);
  draw_lambda_dimension(program, v, field_lambda_y, field_lambda_offset);
}

// The order matters: the λ arrows are erased while lambda_mark_x still holds their old place, then
// the fronts move, and only then does the mark move on and the arrows return on top of the arcs.
void update_field(Program& program, WavelengthValues& v, int i) {
  place_fronts(v, i);
  erase_lambda_dimensions(program, v);
  draw_magenta_fronts(program, v);
  advance_fronts_four_times(program, v);
  v.lambda_mark_x += wave_step;
  if (v.lambda_mark_x > lambda_mark_x_limit) v.lambda_mark_x = lambda_mark_x_restart;
  draw_lambda_dimensions(program, v);
}

void draw_initial_field(Program& program, WavelengthValues& v) {
  Platform& p = program.platform;
  // The blue lines stand every 15 pixels from -43 to 527, so the centre of a magenta group falls
  // on one of their places and can later be turned back to blue.
  for (int x = -43; x <= 538; x += 15) draw_field_line(p, x, program.colours.blue_colour);
  // Must be set before place_fronts and the jumps, which multiply by it. The first wave pass uses
  // it too.
  v.step = wave_step;
  place_fronts(v, 0);
  draw_dipole(program, receiver_x);
  draw_field_line(p, v.step + v.front_3, program.colours.cyan_colour);
  advance_fronts_four_times(program, v);
  v.lambda_mark_x = lambda_mark_x_at_entry;
  draw_lambda_dimension(program, v, field_lambda_y, field_lambda_offset);
  draw_lambda_dimension(program, v, upper_lambda_y, line_lambda_offset);
}

// --- the waves on the line ---

// From the line's end to its start: each wave point of the previous step is erased and the new one set. The
// field is updated on the way, at the sweep index of the field trigger.
void sweep_line_waves(Program& program, WavelengthValues& v) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // Reads the flag and clears it at once, so a later pass caused by another key leaves the field
  // as it stands.
  const bool waves_moved = std::exchange(v.waves_moved, false);
  for (int i = 1; i <= sweep_length; ++i) {
    // Comparing floats for equality works here because the trigger takes whole multiples of 15
    // from 15 to 585, and i reaches each of them once. After the first Right the field moves when
    // the sweep is at x 605.
    if (waves_moved && static_cast<float>(i) == v.field_trigger) update_field(program, v, i);
    const double x = line_end_x - i;
    const double a = static_cast<double>(v.wave_phase) + i;
    // The wave before the move is the same curve one step back. At a = 45 the voltage point is at
    // y 90 - 35 = 55; the old one, at a = 30, was at about 60.
    const double old_a = a - v.step;
    // Erasing comes before setting: where the old and the new wave cross they share a point, and
    // the other order would leave a hole there.
    p.erase_pixel({x, line_wave_y(voltage_wave_amplitude, old_a)});
    p.set_pixel({x, line_wave_y(voltage_wave_amplitude, a)}, c.blue_colour);
    p.erase_pixel({x, line_wave_y(current_wave_amplitude, old_a)});
    p.set_pixel({x, line_wave_y(current_wave_amplitude, a)}, c.red_colour);
  }
}

void draw_wave_labels(Program& program, float x, int voltage_colour, int current_colour) {
  Platform& p = program.platform;
  p.draw_text({x, 62}, voltage_colour, TextFont::label, "U");
  p.draw_text({x - 11, 72}, current_colour, TextFont::label, "I");
}

void draw_wave_pass(Program& program, WavelengthValues& v) {
  const ColourRoles& c = program.colours;
  sweep_line_waves(program, v);
  // The waves cross the axis, and erasing them takes pixels out of it, so it is drawn again after
  // the sweep.
  draw_line_axis(program);
  draw_wave_labels(program, v.label_x, c.blue_colour, c.red_colour);
  // Labels are erased only where a former position is stored, which advance_waves does when it
  // moves them.
  if (v.previous_label_x) draw_wave_labels(program, *v.previous_label_x, c.background_colour, c.background_colour);
  // With front_1 at -73 a magenta arc goes to -58. One step later front_1 is -58, still too far
  // left for draw_field_fronts to repaint that arc, so it is removed here.
  draw_field_line(program.platform, -58, c.background_colour);
  program.platform.set_colour(c.highlight_colour);
}

// One wavelength on the line, placed under a crest of the voltage wave near the λ mark of the field.
void mark_line_wavelength(Program& program, const WavelengthValues& v) {
  // The two shifts differ by 179 pixels, about one wavelength, so either choice meets nearly the
  // same point of the wave while the arrow stays on the line. A mark at 236 gives 318, one at 251
  // gives 154.
  const float x1 = v.lambda_mark_x < 240 ? v.lambda_mark_x + 82 : v.lambda_mark_x - 97;
  draw_dimension_arrow(program.platform, x1, x1 + line_mark_length, line_mark_y, v.lambda_offset,
                       program.colours.drawing_colour);
}

void animate_wavelength(Program& program, WavelengthValues& v) {
  Platform& p = program.platform;
  TopicKeys keys(p);
  keys.bind(TrapKey::right, [&v] { advance_waves(v); });
  draw_initial_field(program, v);
  // Right has moved the waves on through its trap; any other key gives a pass as they stand.
  run_topic_cycle(p, [&] { draw_wave_pass(program, v); }, [](std::string_view) { return CycleStep::next_pass; });
  p.set_colour(program.colours.drawing_colour);
  mark_line_wavelength(program, v);
  // Removes the key hints, which no longer apply, and stops at x 550 to spare the separator at 552
  // and the version text.
  p.fill_box({1, 464}, {550, 478}, program.colours.background_colour);
}

}  // namespace

// Draws nothing; the next draw_wave_pass shows the result. previous_label_x has to be stored
// before label_x moves, because the old labels are erased there.
void advance_waves(WavelengthValues& v) {
  v.waves_moved = true;
  v.step = wave_step;
  v.wave_phase += wave_step;
  // 345 + 15 = 360 becomes 0. The waves show twice this angle, so the wrap is two full turns and
  // the picture does not jump.
  if (v.wave_phase >= full_wave_phase) v.wave_phase -= full_wave_phase;
  v.field_trigger += wave_step;
  if (v.field_trigger >= field_trigger_limit) v.field_trigger -= field_trigger_rewind;
  v.previous_label_x = v.label_x;
  v.label_x += wave_step;
  if (v.label_x >= label_x_limit) v.label_x = label_x_restart;
}

// The values belong to the caller, who can read their final state afterwards; what they held
// before is dropped on entry.
void run_wavelength_page_with_values(Program& program, WavelengthValues& values) {
  values = WavelengthValues{};
  draw_wavelength_scene(program);
  values.wave_phase = 0;
  values.field_trigger = 0;
  values.front_1 = values.front_2 = values.front_3 = 0;
  draw_wavelength_text(program, values);
  animate_wavelength(program, values);
  program.platform.beep();
  draw_banner(program);
}

void run_wavelength_page(Program& program) {
  WavelengthValues values;
  run_wavelength_page_with_values(program, values);
}

}  // namespace volt
