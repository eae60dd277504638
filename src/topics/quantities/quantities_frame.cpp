#include "topics/quantities/quantities_frame.h"

namespace volt {

void draw_quantities_frame(Program& program) {
  Platform& p = program.platform;
  const int colour = program.colours.text_colour;
  p.draw_box(0, 0, 639, 479, colour);
  p.draw_line(0, 16, 639, 16, colour);
  p.draw_line(0, 463, 639, 463, colour);
  p.draw_line(1, 237, 638, 237, colour);
}

}  // namespace volt
