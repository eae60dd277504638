#pragma once
// What the single-phase and the three-phase generator pages share: the animation speed and its keys, the
// rotating magnet, the pointers of the phasor diagram, one revolution of the animation, the repeat branch and
// the closing of the page.

#include <array>
#include <functional>
#include <string_view>

#include "shell/pointers.h"
#include "shell/program.h"
#include "shell/topic_frame.h"
#include "topics/generation/generator_frame.h"

namespace volt {

// Trace delays in seconds: the wait after every traced curve point.
inline constexpr float single_phase_start_delay = 0.1f;
inline constexpr float three_phase_start_delay = 0.05f;
inline constexpr float trace_delay_step = 0.02f;
inline constexpr float shortest_trace_delay = 0.01f;

// The values of one visit to a generator page, set at its entry.
struct GeneratorRun {
  float trace_delay = single_phase_start_delay;
  // The screen column of the next curve point.
  int trace_column = 0;
  // The pointer colours of L1, L2, L3, taken from the colour roles at entry.
  std::array<int, 3> phase_colours{};
};

// The page's title and the headings of its four panels, the generator's heading named by the page.
void draw_generator_heads(Program& program, std::string_view title, std::string_view generator_heading);
// Under the description: the version stamp, and the outer frame drawn again over the text.
void finish_generator_description(Program& program);

// Left: the animation slows down, without limit.
void trace_slower(GeneratorRun& run);
// Right: the animation speeds up, down to the shortest delay.
void trace_faster(GeneratorRun& run);
// Arms Left and Right with trace_slower and trace_faster for the rest of the visit.
void bind_speed_keys(TopicKeys& keys, GeneratorRun& run);
// The highlight, green and magenta roles as the colours of L1, L2 and L3.
void take_phase_colours(GeneratorRun& run, const ColourRoles& colours);

// The last trace angle of the animation step at theta: four points a step, one at 360.
float inner_trace_end(float theta);
// The angle of a pointer `lead` degrees ahead of theta, brought back by a turn only when above 360, so that
// 360 itself stays.
float leading_pointer_angle(float theta, float lead);

// The y of a curve point, and of a pointer tip, for an angle in degrees: the pointers are as long as the
// curves' amplitude, and both share the zero line y = 120.
float sine_curve_y(float degrees);
// The x of the tip of a pointer at that angle about the phasor diagram's centre.
float pointer_tip_x(float degrees);

// A pointer of the phasor diagram with its arrowhead, drawn from the pen position.
void draw_pointer(Platform& p, float angle, int colour);

// The rotor's interior erased and the magnet drawn turned with the rotor angle theta.
void draw_rotating_magnet(Platform& p, const ColourRoles& colours, float theta);

// One revolution: theta from 0 to 360 in steps of 4, the magnet and the phasors (draw_phasors) redrawn at
// every step, then the step's curve points, each plotted by plot_point(t, column) and followed by the trace
// delay.
void animate_revolution(Program& program, GeneratorRun& run, const std::function<void(float theta)>& draw_phasors,
                        const std::function<void(float t, int column)>& plot_point);

// The sine grid, the speed legend, one run (run_once: animation and end marks), the beep and the repeat
// prompt, again for as long as the answer is "j"; returns when it is not.
void repeat_generator_runs(Program& program, const std::function<void()>& run_once);

// The footer cleared for the banner.
void clear_generator_footer(Program& program);

// What one generator page draws and animates; run_generator_page does the rest alike for both.
struct GeneratorPageDrawing {
  float start_delay;
  void (*draw_heads)(Program&);
  void (*draw_generator)(Program&);
  void (*draw_description)(Program&);
  // One revolution, and what marks its end.
  void (*animate)(Program&, GeneratorRun&);
  void (*mark_run_end)(Program&);
  // Drawn over the last run before the banner; none when null.
  void (*draw_closing_note)(Program&);
  // Whether the arrows end the final wait too, instead of changing a speed that no longer shows.
  bool arrows_close_the_page;
};

// The whole visit: the frame and the four panels, runs for as long as the answer is "j", then the banner and
// the closing key.
void run_generator_page(Program& program, const GeneratorPageDrawing& page);

}  // namespace volt
