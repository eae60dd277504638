/*
 * Draws the footer legend, the phasor panel, the grid with its labels, and the sine curves of the
 * voltage and current pages. Static parts come from tables of fixed pixel positions; curves are
 * computed point by point from amplitude, phase and frequency. Panel and graph share one scale,
 * amplitudes in pixels, so a pointer is as long as its curve is high. The functions keep no state
 * of their own and take what changes from Program or their arguments.
 */
#include "shell/sine_graph.h"

#include <array>
#include <cmath>
#include <string_view>

#include "platform/format/format.h"
#include "platform/text/cp437.h"
#include "shell/placed_text.h"
#include "shell/pointers.h"
#include "shell/topic_frame.h"

namespace volt {

namespace {


constexpr int legend_y = 466;
constexpr int glyph_y = 468;

// The key frames come before the glyph or letter inside them.
constexpr std::array<ColouredText, 12> signal_amplitude_legend = {{
    {5, legend_y, TextFont::heading, &ColourRoles::legend_colour, "Ändern:"},
    {60, legend_y, TextFont::heading, &ColourRoles::blue_colour, "U= "},
    {78, legend_y, TextFont::heading, &ColourRoles::blue_colour, glyph::key_cap},
    {81, 467, TextFont::label, &ColourRoles::blue_colour, "u"},
    {99, legend_y, TextFont::heading, &ColourRoles::red_colour, "I="},
    {112, legend_y, TextFont::heading, &ColourRoles::red_colour, glyph::key_cap},
    {117, glyph_y, TextFont::label, &ColourRoles::red_colour, "i"},
    {134, legend_y, TextFont::heading, &ColourRoles::legend_colour, "Ampl.<>="},
    {194, legend_y, TextFont::heading, &ColourRoles::legend_colour, glyph::key_cap},
    {196, glyph_y, TextFont::heading, &ColourRoles::legend_colour, glyph::arrow_down},
    {209, legend_y, TextFont::heading, &ColourRoles::legend_colour, glyph::key_cap},
    {211, glyph_y, TextFont::heading, &ColourRoles::legend_colour, glyph::arrow_up},
}};

constexpr std::array<ColouredText, 8> legend_before_entry = {{
    {230, legend_y, TextFont::heading, &ColourRoles::legend_colour, "phi<>="},
    {276, legend_y, TextFont::heading, &ColourRoles::legend_colour, glyph::key_cap},
    {278, glyph_y, TextFont::heading, &ColourRoles::legend_colour, glyph::head_left},
    {291, legend_y, TextFont::heading, &ColourRoles::legend_colour, glyph::key_cap},
    {293, glyph_y, TextFont::heading, &ColourRoles::legend_colour, glyph::head_right},
    {314, legend_y, TextFont::heading, &ColourRoles::legend_colour, "f<>="},
    {344, legend_y, TextFont::heading, &ColourRoles::legend_colour, "F5/F6"},
    {395, legend_y, TextFont::heading, &ColourRoles::legend_colour, "Eingabe= F10"},
}};
// Index 7, the F10 item, is found as the last of the table, so a new item has to go in before it.
constexpr std::size_t entry_item = legend_before_entry.size() - 1;

constexpr std::array<ColouredText, 2> legend_after_entry = {{
    {490, legend_y, TextFont::heading, &ColourRoles::legend_colour, "<┘=Menü"},
    {555, legend_y, TextFont::heading, &ColourRoles::text_colour, version_stamp},
}};

constexpr std::array<int, 6> legend_separators_x = {127, 225, 308, 387, 485, 552};

void draw_legend_item(Program& program, const ColouredText& item) {
  draw_coloured_text(program.platform, program.colours, item);
}

// At 1.25 units per pixel a step of 20 takes 16 pixels, hence 53, 69, 85, 101 and 117; the 100
// stands 80 pixels above the 0.
constexpr std::array<PlacedText, 8> scale_labels = {{
    {172, 37, TextFont::label, "100"},
    {178, 45, TextFont::heading, glyph::arrow_up},
    {175, 53, TextFont::label, "80"},
    {175, 69, TextFont::label, "60"},
    {175, 85, TextFont::label, "40"},
    {175, 101, TextFont::label, "20"},
    {181, 117, TextFont::label, "0"},
    {605, 120, TextFont::heading, "┼ t"},
}};

// The places follow quantities_curve_x at frequency 1: 90 degrees fall on 90 / 1.5 + 190 = 250,
// and the label starts 5 pixels to the left to stand about centred.
constexpr std::array<PlacedText, 5> degree_labels = {{
    {192, 121, TextFont::label, "0"},
    {245, 121, TextFont::label, "90"},
    {305, 121, TextFont::label, "180"},
    {364, 121, TextFont::label, "270"},
    {424, 121, TextFont::label, "360"},
}};

constexpr double upper_phasor_x = 90;
constexpr double upper_phasor_y = 120;
constexpr double phasor_circle_radius = 81;

}  // namespace

void draw_signal_amplitude_legend(Program& program) {
  for (const ColouredText& item : signal_amplitude_legend) draw_legend_item(program, item);
}

// Without the F10 item its field between the separators at 387 and 485 stays empty; the other
// items keep their places.
void draw_quantities_key_legend(Program& program, SecondSignalEntry entry) {
  draw_signal_amplitude_legend(program);
  for (std::size_t i = 0; i < legend_before_entry.size(); ++i)
    if (i != entry_item || entry == SecondSignalEntry::shown) draw_legend_item(program, legend_before_entry[i]);
  for (const ColouredText& item : legend_after_entry) draw_legend_item(program, item);
  for (const int x : legend_separators_x) program.platform.draw_line({x, 464}, {x, 478}, program.colours.text_colour);
}

void draw_phasor_circle(Program& program, double centre_y) {
  Platform& p = program.platform;
  const int colour = program.colours.circle_colour;
  p.draw_circle({upper_phasor_x, centre_y}, phasor_circle_radius, colour);
  p.draw_line({upper_phasor_x, centre_y - 80}, {upper_phasor_x, centre_y + 80}, colour, dotted_line);
  p.draw_line({upper_phasor_x - 80, centre_y}, {upper_phasor_x + 80, centre_y}, colour, dotted_line);
}

void draw_upper_phasors(Program& program, const SignalSelection& signals) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  // Clears the old pointers first. The circle reaches from 9 to 171 across and from 39 to 201
  // down, so the box covers it and circle and axes must be drawn again.
  p.fill_box({8, 35}, {171, 202}, c.background_colour);
  draw_phasor_circle(program, upper_phasor_y);
  draw_pointer(p, upper_phasor_x, upper_phasor_y, c.red_colour, signals.current_phase, signals.current_amplitude);
  // Drawn last, so the voltage lies on top where both pointers share a direction.
  draw_pointer(p, upper_phasor_x, upper_phasor_y, c.blue_colour, signals.voltage_phase, signals.voltage_amplitude);
}

void draw_quantities_graph_grid(Program& program, int top, int zero_y, int bottom) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  p.draw_box({190, top}, {630, bottom}, colour);
  p.draw_line({190, zero_y}, {630, zero_y}, colour);
  // The lines are counted from the top edge, so one meets the zero line only if zero_y - top - 9
  // is a multiple of 8. A spacing of 8 pixels stands for 10 V or mA, and the 20 pixels between
  // verticals for 30 degrees at frequency 1.
  for (int y = top + 9; y <= bottom - 9; y += 8) p.draw_line({190, y}, {630, y}, colour, dotted_line);
  for (int x = 210; x <= 610; x += 20) p.draw_line({x, top}, {x, bottom}, colour, dotted_line);
}

void draw_quantities_scale_labels(Program& program, int shift_y) {
  draw_texts_at(program.platform, program.colours.drawing_colour, scale_labels, shift_y);
}

void draw_quantities_degree_labels(Program& program, float frequency) {
  if (round_to(frequency, 1) == 1) draw_texts_at(program.platform, program.colours.drawing_colour, degree_labels);
}

std::string amplitude_text(std::string_view name, float pixels, std::string_view unit) {
  return std::string(name) + format_using("###", amplitude_units_per_pixel * pixels) + std::string(unit);
}

std::string phase_text(std::string_view name, float degrees) {
  return std::string(name) + format_number(degrees) + "°";
}

// Maps b = 0 to x = 190 and b = 660 to x = 630, the edges of the grid box.
double quantities_curve_x(double b) { return b / 1.5 + 190; }

// Dividing the phase by the frequency and multiplying back leaves phase + frequency * b, so the
// frequency must not be 0. Screen y grows downwards, hence the minus: amplitude 80 at phase 90
// starts 80 pixels above the zero line. A larger phase moves the curve to the left.
double quantities_curve_y(double zero_y, double amplitude, double phase_degrees, double frequency, double b) {
  return zero_y - amplitude * std::sin(radians(frequency * (phase_degrees / frequency + b)));
}

void trace_quantities_curve(Platform& p, double zero_y, double amplitude, double phase_degrees, double frequency,
                            int colour) {
  // Computing b from the index avoids a running sum and includes the last point, 1320 * 0.5 = 660.
  // Three points fall on each pixel of x; at frequency 1 and amplitude 80 neighbours differ by at
  // most about 0.7 pixel in height.
  for (int i = 0; i < quantities_curve_point_count; ++i) {
    const double b = i * quantities_curve_b_step;
    p.set_pixel({quantities_curve_x(b), quantities_curve_y(zero_y, amplitude, phase_degrees, frequency, b)}, colour);
  }
}

}  // namespace volt
