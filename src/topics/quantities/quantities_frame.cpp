/*
 * Draws the common topic frame and adds a horizontal divider at y 237.
 */
#include "topics/quantities/quantities_frame.h"

#include "shell/topic_frame.h"

namespace volt {

void draw_quantities_frame(Program& program) {
  draw_topic_frame(program);
  program.platform.draw_line({1, 237}, {638, 237}, program.colours.text_colour);
}

}  // namespace volt
