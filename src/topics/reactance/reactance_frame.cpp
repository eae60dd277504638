/*
 * Draws the fixed parts of the reactance pages from constant tables: the footer groups, and the
 * numbers on the frequency and reactance axes. The drawing functions keep no state; they pick the
 * table entries that fit the page or the range they are given and place them. Reactance labels
 * carry their value in Ω, from which their height is worked out for the axis in use, while
 * frequency labels have fixed x positions and take their height from the caller.
 */
#include "topics/reactance/reactance_frame.h"

#include <array>
#include <span>
#include <string_view>

#include "platform/text/cp437.h"
#include "shell/placed_text.h"
#include "shell/sine_graph.h"
#include "shell/topic_frame.h"

namespace volt {

namespace {

constexpr int legend_y = 466;
// Two pixels below the legend line, so that the arrowheads sit lower than the tops of the key
// frames drawn around them.
constexpr int glyph_y = 468;

// The key frames come before the glyph inside them.
constexpr std::array<ColouredText, 5> frequency_legend = {{
    {230, legend_y, TextFont::heading, &ColourRoles::legend_colour, "f<>="},
    {261, legend_y, TextFont::heading, &ColourRoles::legend_colour, glyph::key_cap},
    {263, glyph_y, TextFont::heading, &ColourRoles::legend_colour, glyph::head_left},
    {276, legend_y, TextFont::heading, &ColourRoles::legend_colour, glyph::key_cap},
    {278, glyph_y, TextFont::heading, &ColourRoles::legend_colour, glyph::head_right},
}};
constexpr std::array<ColouredText, 2> inductance_legend = {{
    {298, legend_y, TextFont::heading, &ColourRoles::legend_colour, "L<>="},
    {331, legend_y, TextFont::heading, &ColourRoles::legend_colour, "F5/F6"},
}};
constexpr std::array<ColouredText, 2> capacitance_legend = {{
    {377, legend_y, TextFont::heading, &ColourRoles::legend_colour, "C<>="},
    {410, legend_y, TextFont::heading, &ColourRoles::legend_colour, "F7/F8"},
}};
constexpr std::array<ColouredText, 2> menu_legend = {{
    {490, legend_y, TextFont::heading, &ColourRoles::legend_colour, "<┘=Menü"},
    {555, legend_y, TextFont::heading, &ColourRoles::text_colour, version_stamp},
}};
// The lines fall in gaps between groups: 293, for example, stands between the frequency group and
// the inductance group, which starts at 298. They are the same for all pages, so a page without L
// or C shows an empty field there and the other groups keep their places.
constexpr std::array<int, 7> legend_separators_x = {127, 225, 293, 372, 452, 485, 552};

struct FrequencyLabels {
  int range;
  std::array<PlacedText, 4> labels;  // y is given by the caller
};

// The labels mark the fifths of the range. On a diagram 400 pixels wide that starts at x = 15, a
// fifth is 80 pixels, so 0.2 kHz of 1 kHz belongs at x = 95; its text starts at 88 to stand
// roughly centred there.
constexpr std::array<FrequencyLabels, 4> frequency_label_sets = {{
    {1000,
     {{{88, 0, TextFont::label, "0.2"}, {168, 0, TextFont::label, "0.4"},
       {248, 0, TextFont::label, "0.6"}, {328, 0, TextFont::label, "0.8"}}}},
    {2000,
     {{{87, 0, TextFont::label, "0.4"}, {168, 0, TextFont::label, "0.8"},
       {249, 0, TextFont::label, "1.2"}, {330, 0, TextFont::label, "1.6"}}}},
    {5000,
     {{{95, 0, TextFont::label, "1"}, {173, 0, TextFont::label, "2"},
       {253, 0, TextFont::label, "3"}, {333, 0, TextFont::label, "4"}}}},
    {10000,
     {{{93, 0, TextFont::label, "2"}, {173, 0, TextFont::label, "4"},
       {253, 0, TextFont::label, "6"}, {333, 0, TextFont::label, "8"}}}},
}};

// One axis label: its text, its x, and the value in Ω it stands for.
struct ReactanceLabel {
  std::string_view text;
  int x;
  int ohms;
};

struct ReactanceLabelSet {
  int range;
  // False keeps the set off an axis that rises from the bottom; the other two axes take it all the
  // same.
  bool on_axis_from_bottom;
  std::span<const ReactanceLabel> labels;
};

constexpr std::array<ReactanceLabel, 4> labels_50k = {{{"10", 2, 10000}, {"20", 2, 20000}, {"30", 2, 30000},
                                                       {"40", 2, 40000}}};
constexpr std::array<ReactanceLabel, 8> labels_20k = {{{" 2", 4, 2000}, {" 4", 4, 4000}, {" 6", 4, 6000},
                                                       {" 8", 4, 8000}, {"10", 1, 10000}, {"12", 1, 12000},
                                                       {"14", 1, 14000}, {"16", 1, 16000}}};
constexpr std::array<ReactanceLabel, 4> labels_10k = {{{"2", 6, 2000}, {"4", 6, 4000}, {"6", 6, 6000},
                                                       {"8", 6, 8000}}};
constexpr std::array<ReactanceLabel, 4> labels_5k = {{{"1", 6, 1000}, {"2", 6, 2000}, {"3", 6, 3000},
                                                      {"4", 6, 4000}}};
constexpr std::array<ReactanceLabel, 8> labels_2k = {{{".2", 4, 200}, {".4", 4, 400}, {".6", 4, 600},
                                                      {".8", 4, 800}, {"1.0", 1, 1000}, {"1.2", 1, 1200},
                                                      {"1.4", 1, 1400}, {"1.6", 1, 1600}}};
constexpr std::array<ReactanceLabel, 8> labels_1k = {{{".1", 4, 100}, {".2", 4, 200}, {".3", 4, 300},
                                                      {".4", 4, 400}, {".5", 4, 500}, {".6", 4, 600},
                                                      {".7", 4, 700}, {".8", 4, 800}}};

// Each range occurs once, so a lookup draws one set at most.
constexpr std::array<ReactanceLabelSet, 6> reactance_label_sets = {{
    {50000, true, labels_50k},
    {20000, false, labels_20k},
    {10000, true, labels_10k},
    {5000, true, labels_5k},
    {2000, true, labels_2k},
    {1000, true, labels_1k},
}};

constexpr int axis_pixels = 200;

// The label's y: its value's place on the axis, lifted by 3 so that the digits sit on it.
int reactance_label_y(ReactanceAxis axis, int ohms, int range) {
  // Multiplying before dividing keeps the integer result from falling to 0. With 2000 Ω on a range
  // of 5000 Ω the offset is 200 * 2000 / 5000 = 80, which gives y = 357, 317 or 157 for the three
  // axes in the order below. The range must not be 0; draw_reactance_labels passes a range that it
  // has found in the table.
  const int offset = axis_pixels * ohms / range;
  switch (axis) {
    case ReactanceAxis::rising_from_bottom: return 440 - offset - 3;
    case ReactanceAxis::falling_from_top: return 240 + offset - 3;
    case ReactanceAxis::rising_from_middle: return 240 - offset - 3;
  }
  // Reached only with a value that is none of the three enumerators.
  return 0;
}

}  // namespace

void draw_reactance_frame(Program& program, ReactancePage page) {
  draw_topic_frame(program);
  const int colour = program.colours.text_colour;
  const int divider_x = page == ReactancePage::series_lc ? 465 : 423;
  program.platform.draw_line({divider_x, 17}, {divider_x, 462}, colour);
}

void draw_reactance_key_legend(Program& program, ReactancePage page) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  draw_signal_amplitude_legend(program);
  draw_coloured_texts(p, c, frequency_legend);
  // The two tests exclude one page each, so the series page passes both and gets L and C.
  if (page != ReactancePage::xc) draw_coloured_texts(p, c, inductance_legend);
  if (page != ReactancePage::xl) draw_coloured_texts(p, c, capacitance_legend);
  draw_coloured_texts(p, c, menu_legend);
  for (const int x : legend_separators_x) p.draw_line({x, 464}, {x, 478}, c.text_colour);
}

void draw_frequency_labels(Program& program, int frequency_range, int y) {
  for (const FrequencyLabels& set : frequency_label_sets) {
    if (set.range != frequency_range) continue;
    for (const PlacedText& label : set.labels)
      draw_text_at(program.platform, program.colours.drawing_colour, {label.x, y, label.font, label.text});
  }
}

void draw_reactance_labels(Program& program, ReactanceAxis axis, int reactance_range) {
  Platform& p = program.platform;
  const int colour = program.colours.drawing_colour;
  for (const ReactanceLabelSet& set : reactance_label_sets) {
    if (set.range != reactance_range) continue;
    if (axis == ReactanceAxis::rising_from_bottom && !set.on_axis_from_bottom) continue;
    for (const ReactanceLabel& label : set.labels)
      p.draw_text({label.x, reactance_label_y(axis, label.ohms, reactance_range)}, colour, TextFont::label, label.text);
  }
}

}  // namespace volt
