#include "topics/generation/three_phase.h"

#include <array>
#include <string_view>

#include "shell/prompts.h"
#include "shell/topic_frame.h"
#include "topics/generation/generator_frame.h"
#include "topics/generation/generator_run.h"

namespace volt {

namespace {

// In text cells from row 17, column 24.
constexpr int description_row = 17;
constexpr int description_column = 24;
constexpr std::array<std::string_view, 12> description_lines = {{
    "* Über den Umfang des Generators sind 3 Spulen im Winkel",
    "  von je 120° zueinander versetzt angeordnet.",
    "* Der rotierende Ankermagnet induziert in den Spulen",
    "  L1 - L2 - L3 drei sinusförmige Wechselspannungen, die",
    "  um jeweils 120° gegeneinander phasenverschoben sind.",
    "* Die Spannung in L2 eilt der Spannung in L1 um 120°",
    "  nach, die Spannung in L3 eilt der in L2 um 120° nach.",
    "* Die Anfänge und Enden der Wicklungen werden mit",
    "  U1/U2, V1/V2 und W1/W2 bezeichnet.",
    "* Die drei Wicklungen können im Stern oder im Dreieck",
    "  zusammengeschaltet werden. So entsteht das",
    "  Dreiphasen- oder Drehstromsystem.",
}};

// The pointers of L2 and L3 lead L1 by these angles, so that their voltages lag by 120 and 240 degrees.
constexpr float l2_lead_degrees = 240;
constexpr float l3_lead_degrees = 120;
// Phase k of the curves lags L1 by 120 k degrees.
constexpr float phase_lag_degrees = 120;

// A text-cell label in a colour role.
struct CellLabel {
  int row;
  int column;
  int ColourRoles::*colour;
  std::string_view text;
};

constexpr std::array<CellLabel, 3> coil_labels = {{
    {21, 6, &ColourRoles::light_green_colour, "L2"},
    {22, 18, &ColourRoles::highlight_colour, "L1"},
    {26, 11, &ColourRoles::magenta_colour, "L3"},
}};

struct TerminalLabel {
  int x;
  int y;
  int ColourRoles::*colour;
  std::string_view text;
};

constexpr std::array<TerminalLabel, 6> terminal_labels = {{
    {123, 378, &ColourRoles::highlight_colour, "U2"},
    {149, 378, &ColourRoles::highlight_colour, "U1"},  // clear of the lead at x 161, as on the single-phase page
    {76, 290, &ColourRoles::light_green_colour, "V1"},
    {90, 315, &ColourRoles::light_green_colour, "V2"},
    {37, 402, &ColourRoles::magenta_colour, "W1"},
    {47, 378, &ColourRoles::magenta_colour, "W2"},
}};

// Next to the pointer tips at 120, 240 and 0 degrees, then over the curves' first peaks.
constexpr std::array<CellLabel, 6> phase_labels = {{
    {3, 6, &ColourRoles::magenta_colour, "L3"},
    {13, 6, &ColourRoles::green_colour, "L2"},
    {9, 21, &ColourRoles::highlight_colour, "L1"},
    {4, 36, &ColourRoles::highlight_colour, "L1"},
    {4, 51, &ColourRoles::green_colour, "L2"},
    {4, 66, &ColourRoles::magenta_colour, "L3"},
}};

void print_cell_labels(Program& program, const auto& labels) {
  Platform& p = program.platform;
  for (const CellLabel& label : labels) {
    p.set_colour(program.colours.*label.colour);
    print_at(p, label.row, label.column, label.text);
  }
}

void draw_three_phase_heads(Program& program) {
  draw_generator_heads(program, ">>>>>   Erzeugung der Dreiphasen-Wechselspannung   <<<<<",
                       "Drehstrom-Generator :");
  program.platform.draw_box({2, 30}, {177, 235}, program.colours.light_grey_colour);
}

void draw_three_phase_generator(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  print_cell_labels(program, coil_labels);
  p.draw_circle({90, 360}, 75, c.drawing_colour);
  p.draw_circle({90, 360}, 32, c.drawing_colour);
  // The coils of L1 (right), L2 (upper left) and L3 (lower left), each macro going on from where the last one
  // left the pen.
  p.draw_macro("C=TA0BU5BR38ND20R30D10L30U5BR20BR10ND15BL65", {static_cast<double>(c.drawing_colour)});
  p.draw_macro("TA120BU5BR38ND20R30D10L30U5BR20BR10ND15BL65");
  p.draw_macro("TA240BU5BR40ND20R30D10L30U5BR20BR10ND15BL65");
  // The foot's moves were measured from (89,362), where a drawing with inexact sines leaves the pen after the
  // coils; the macro language's exact sines round the three ties of the L3 coil's moves ("BU5", "U5", "BL65")
  // to even instead and leave the pen at (88,360), so the foot starts from (89,362) itself and keeps its base
  // line at y = 452 from x = 44 to 134.
  p.draw_macro("BM89,362TA0BD70BL25G20R90H20");
  p.flood_fill({130, 360}, 14, c.drawing_colour);
  // The middle of the L2 coil: its outline runs through (65,320), where a fill would stop at once.
  p.flood_fill({67, 314}, 2, c.drawing_colour);
  p.flood_fill({65, 400}, 5, c.drawing_colour);
  for (const TerminalLabel& label : terminal_labels)
    p.draw_text({label.x, label.y}, c.*label.colour, TextFont::label, label.text);
}

void draw_three_phase_description(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.set_colour(c.text_colour);
  int row = description_row;
  for (const std::string_view line : description_lines) print_at(p, row++, description_column, line);
  finish_generator_description(program);
}

void draw_three_phase_phasors(Program& program, const GeneratorRun& run, float theta) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.fill_box({8, 35}, {171, 202}, c.background_colour);
  p.draw_circle({90, 120}, 81, c.circle_colour);
  p.draw_line({90, 40}, {90, 200}, c.circle_colour);
  p.draw_line({10, 120}, {170, 120}, c.circle_colour);
  const std::array<float, 3> angles = {theta, leading_pointer_angle(theta, l2_lead_degrees),
                                       leading_pointer_angle(theta, l3_lead_degrees)};
  for (std::size_t k = 0; k < angles.size(); ++k) {
    p.draw_macro("BM90,120");
    draw_pointer(p, angles[k], run.phase_colours[k]);
  }
}

void animate_three_phase(Program& program, GeneratorRun& run) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.fill_box({1, 30}, {177, 235}, c.background_colour);
  p.draw_circle({90, 360}, 32, c.drawing_colour);
  const std::array<int, 3> curve_colours = {c.highlight_colour, c.green_colour, c.magenta_colour};
  animate_revolution(
      program, run, [&](float theta) { draw_three_phase_phasors(program, run, theta); },
      [&](float t, int column) {
        for (std::size_t k = 0; k < curve_colours.size(); ++k)
          p.set_pixel({column, sine_curve_y(t - phase_lag_degrees * static_cast<float>(k))}, curve_colours[k]);
      });
}

void label_three_phases(Program& program) {
  print_cell_labels(program, phase_labels);
  program.platform.set_colour(program.colours.text_colour);
}

}  // namespace

void run_three_phase_topic(Program& program) {
  // Unlike the single-phase page, the arrows are disarmed at the end, so that they too end the final wait.
  static constexpr GeneratorPageDrawing page{
      three_phase_start_delay, draw_three_phase_heads, draw_three_phase_generator, draw_three_phase_description,
      animate_three_phase,     label_three_phases,     nullptr,                    true};
  run_generator_page(program, page);
}

}  // namespace volt
