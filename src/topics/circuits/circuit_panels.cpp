/*
 * Draws texts at places the caller supplies. A values panel is cleared and rewritten whole, while
 * the headings get no clear of their own, so a caller whose pointers reach into their lines clears
 * those first.
 */
#include "topics/circuits/circuit_panels.h"

#include <algorithm>
#include <cassert>

namespace volt {

void show_values_panel(Program& program, const ValuesPanel& panel, std::span<const TextPlace> places,
                       std::span<const std::string> texts) {
  assert(places.size() == texts.size());
  Platform& p = program.platform;
  p.fill_box({5, panel.top}, {values_panel_right_x, panel.bottom}, program.colours.background_colour);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Position at{places[i].x, places[i].y + panel.shift};
    const std::string_view text = texts[i];
    // A setting has npos here, which substr would reject by throwing; clamped to the length, it
    // leaves the value part empty. With 5, "Iges=" is the name and the rest the value.
    const std::size_t from = std::min(places[i].result_from, text.size());
    p.draw_result_text(at, program.colours.drawing_colour, TextFont::label, {text.substr(0, from), text.substr(from)});
  }
}

void draw_phasor_headings(Program& program, int heading_y, int triangles_y, const TriangleHeading& left,
                          const TriangleHeading& right) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.draw_text({245, heading_y}, c.text_colour, TextFont::body, "Zeigerbilder:");
  // The colour is a pointer to member, looked up in the program's current colours at each draw.
  for (const TriangleHeading* heading : {&left, &right})
    p.draw_text({heading->x, triangles_y}, c.*(heading->colour), TextFont::body, heading->text);
}

}  // namespace volt
