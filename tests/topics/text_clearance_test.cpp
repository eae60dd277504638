// Texts that once ran into a frame line, a root sign or the box of the next panel: each is drawn whole, and the
// column after its last glyph is free, so the line beside it stays a line of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/screen/canvas.h"
#include "platform/text/font.h"
#include "platform/text/graphics_text.h"
#include "support/program_run.h"
#include "topics/quantities/quantities_choice.h"
#include "support/screen_checks.h"
#include "topics/circuits/parallel_page.h"
#include "topics/circuits/series_page.h"
#include "topics/generation/single_phase.h"
#include "topics/quantities/peak_rms_page.h"
#include "topics/reactance/reactance_choice.h"

namespace volt {
namespace {

using testing::ProgramRun;

MenuTable pages() {
  return {
      {"1", run_single_phase_topic},
      {"3", choose_quantities_page},
      {"5", choose_reactance_page},
      {"6", run_series_topic},
      {"7", run_parallel_topic},
  };
}

struct ClearanceCase {
  const char* what;
  std::string keys;
  int x, y, font;
  std::string text;
  int colour;   // the text's colour in full colour
  int free_x;   // the column that must hold none of the text's colour over its rows
};

TEST(TextClearance, TextsAreWholeAndKeepABlankColumnBeforeTheLineBesideThem) {
  const ClearanceCase cases[] = {
      // The right frame of the screen is x 639.
      {"peak-value heading", "3 b", 463, 19, 35, "Scheitelwert oder Maximalwert", 15, 638},
      // The phasor strip's frame is x 465; at entry the XLc pointer is short and its label stands at y 236.
      {"XLc label", "5 c", 444, 236, 32, "XLc", 14, 464},
      // The root sign of the series page's Pythagoras box ends at x 493.
      {"radicand after the root sign", "6", 451, 103, 32, "Uges=  UR²+UL²", 1, 494},
      // Circuit 2's phasor panel is cleared from x 140 on after the values are drawn.
      {"parallel page's conductance", "7", 71, 403, 32, "Bc= 0.754mS", 8, 140},
      {"parallel page's admittance", "7", 71, 415, 32, "Yc= 1.252mS", 8, 140},
      // The generator's lead passes x 161 beside the foot of the "1".
      {"coil terminal label", "1", 149, 378, 32, "U1", 14, 160},
      // The footer's separator after the guide key is x 489.
      {"guide key in the footer", "6", 431, 466, 31, "Text=F10", 14, 488},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun r(pages());
    r.run(c.keys);
    Canvas alone;
    draw_glyphs(alone, testing::program_font(c.font), c.x, c.y, c.colour, 1, c.text);
    int inked = 0;
    int top = screen_height, bottom = -1;
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        if (alone.pixel(x, y) == 0) continue;
        ++inked;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        ASSERT_EQ(r.pixel(x, y), c.colour) << "the text is cut at (" << x << "," << y << ")";
      }
    }
    ASSERT_GT(inked, 0);
    for (int y = top; y <= bottom; ++y) EXPECT_NE(r.pixel(c.free_x, y), c.colour) << "at (" << c.free_x << "," << y << ")";
  }
}

}  // namespace
}  // namespace volt
