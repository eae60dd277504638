#include "topics/generation/generator_run.h"

#include <algorithm>
#include <cmath>

#include "shell/main_menu.h"
#include "shell/prompts.h"

namespace volt {

namespace {

constexpr float full_turn = 360;
constexpr float rotor_step_degrees = 4;
// The phasor diagram's pointers are 80 pixels long, and so is the curves' amplitude.
constexpr double curve_amplitude = 80;
constexpr double curve_zero_y = 120;
constexpr double phasor_centre_x = 90;
constexpr int first_trace_column = 200;

}  // namespace

void draw_generator_heads(Program& program, std::string_view title, std::string_view generator_heading) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({120, 2}, c.blue_colour, TextFont::heading, title);
  p.draw_text({185, 18}, c.highlight_colour, TextFont::body, "sinusförmige Darstellung :");
  p.draw_text({5, 18}, c.highlight_colour, TextFont::body, "Zeigerdarstellung :");
  p.draw_text({185, 242}, c.highlight_colour, TextFont::body, "Beschreibung :");
  p.draw_text({5, 242}, c.highlight_colour, TextFont::body, generator_heading);
}

void finish_generator_description(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({555, 466}, c.text_colour, TextFont::heading, version_stamp);
  p.draw_box({0, 0}, {639, 479}, c.text_colour);
}

void trace_slower(GeneratorRun& run) { run.trace_delay = static_cast<float>(double{run.trace_delay} + trace_delay_step); }

void trace_faster(GeneratorRun& run) {
  run.trace_delay = static_cast<float>(double{run.trace_delay} - trace_delay_step);
  if (run.trace_delay < shortest_trace_delay) run.trace_delay = shortest_trace_delay;
}

void bind_speed_keys(TopicKeys& keys, GeneratorRun& run) {
  keys.bind(TrapKey::left, [&run] { trace_slower(run); });
  keys.bind(TrapKey::right, [&run] { trace_faster(run); });
}

void take_phase_colours(GeneratorRun& run, const ColourRoles& colours) {
  run.phase_colours = {colours.highlight_colour, colours.green_colour, colours.magenta_colour};
}

float inner_trace_end(float theta) { return std::min(theta + rotor_step_degrees - 1, full_turn); }

float leading_pointer_angle(float theta, float lead) {
  const float angle = theta + lead;
  return angle > full_turn ? angle - full_turn : angle;
}

float sine_curve_y(float degrees) {
  return static_cast<float>(-curve_amplitude * std::sin(radians(degrees)) + curve_zero_y);
}

float pointer_tip_x(float degrees) {
  return static_cast<float>(curve_amplitude * std::cos(radians(degrees)) + phasor_centre_x);
}

void draw_pointer(Platform& p, float angle, int colour) {
  draw_pointer_from_pen(p, colour, angle, static_cast<float>(curve_amplitude));
}

void draw_rotating_magnet(Platform& p, const ColourRoles& colours, float theta) {
  // The flood fill stops at the rotor circle; the magnet's own colours are no border to it.
  p.flood_fill({90, 390}, 0, colours.drawing_colour);
  p.draw_circle({90, 360}, 2, 6);
  // From the axle: the 52 x 14 outline with its middle divider, then the half towards theta - 90 in light red
  // and the other half in light green. These colours stay the same in every colour scheme.
  p.draw_macro("TA=C6BU7R26D14L52U14R26D14BU7BR7P12,6BL14P10,6", {theta - 90});
}

void animate_revolution(Program& program, GeneratorRun& run, const std::function<void(float theta)>& draw_phasors,
                        const std::function<void(float t, int column)>& plot_point) {
  Platform& p = program.platform;
  run.trace_column = first_trace_column;
  for (float theta = 0; theta <= full_turn; theta += rotor_step_degrees) {
    draw_rotating_magnet(p, program.colours, theta);
    const float end = inner_trace_end(theta);
    draw_phasors(theta);
    for (float t = theta; t <= end; ++t) {
      plot_point(t, run.trace_column);
      // The delay is read afresh for every point, so a speed key acts from the next point on.
      p.delay(run.trace_delay);
      ++run.trace_column;
    }
  }
}

void repeat_generator_runs(Program& program, const std::function<void()>& run_once) {
  Platform& p = program.platform;
  for (;;) {
    draw_generator_sine_grid(program);
    draw_speed_legend(program);
    run_once();
    p.beep();
    if (ask_repeat(program) != "j") return;
    // Only the sine picture goes; the phasor panel is cleared by the next run itself. Of the footer, only the
    // speed legend belongs to a running animation: the repeat prompt goes.
    p.fill_box({181, 30}, {638, 205}, program.colours.background_colour);
    p.fill_box({261, 464}, {550, 478}, program.colours.background_colour);
  }
}

void clear_generator_footer(Program& program) {
  program.platform.fill_box({1, 464}, {550, 478}, program.colours.background_colour);
}

void run_generator_page(Program& program, const GeneratorPageDrawing& page) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  GeneratorRun run;
  TopicKeys keys(p);
  bind_speed_keys(keys, run);
  take_phase_colours(run, c);
  p.set_colour(c.drawing_colour, c.background_colour);
  p.clear_screen();
  draw_generator_frame(program);
  page.draw_heads(program);
  run.trace_delay = page.start_delay;
  page.draw_generator(program);
  page.draw_description(program);
  repeat_generator_runs(program, [&] {
    page.animate(program, run);
    page.mark_run_end(program);
  });
  clear_generator_footer(program);
  if (page.draw_closing_note) page.draw_closing_note(program);
  draw_banner(program);
  if (page.arrows_close_the_page) {
    p.key_trap_off(TrapKey::left);
    p.key_trap_off(TrapKey::right);
  }
  p.wait_for_closing_key();
}

}  // namespace volt
