// Values in their "%" overflow form, long answers and pointer labels beside other panels, on the pages where
// they occur: the last picture keeps its frame whole, the boxes that are cleared for a value hold nothing of
// an earlier one, a value stays within its field, and every label is whole.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/canvas.h"
#include "platform/text/font.h"
#include "platform/text/graphics_text.h"
#include "support/program_run.h"
#include "topics/quantities/quantities_choice.h"
#include "support/screen_checks.h"
#include "topics/circuits/parallel_page.h"
#include "topics/circuits/series_page.h"
#include "topics/quantities/amplitude_page.h"
#include "topics/reactance/reactance_choice.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::ScreenBox;
using testing::TraceRecord;

MenuTable pages() {
  return MenuTable{
      {"3", choose_quantities_page},
      {"5", choose_reactance_page},
      {"6", run_series_topic},
      {"7", run_parallel_topic},
  };
}

// The last text drawn at (x, y).
std::optional<TraceRecord> last_text_at(const ProgramRun& r, int x, int y) {
  std::optional<TraceRecord> found;
  for (const TraceRecord& t : r.trace.records)
    if (t.op == "text" && t.x == x && t.y == y) found = t;
  return found;
}

// The last drawing of the text, wherever it was.
std::optional<TraceRecord> last_drawing(const ProgramRun& r, std::string_view text) {
  std::optional<TraceRecord> found;
  for (const TraceRecord& t : r.trace.records)
    if (t.op == "text" && t.text == text) found = t;
  return found;
}

// The colour a pixel shows: pages clear with the background role or with pixel value 0, which look the same.
Rgb shown(const ProgramRun& r, int x, int y) { return r.platform->palette()[static_cast<std::size_t>(r.pixel(x, y))]; }

// The text's glyphs as they were drawn, on an empty canvas.
Canvas drawn_alone(const TraceRecord& t) {
  Canvas canvas;
  draw_glyphs(canvas, testing::program_font(t.font), t.x, t.y, 15, t.spacing, t.text);
  return canvas;
}

// A value: the last text at (x, y) begins with the prefix and ends at or before right_x.
struct Value {
  int x, y;
  std::string prefix;
  int right_x;
};

struct Case {
  std::string keys;  // from the menu
  std::vector<Value> values;
  // Boxes that show what the page's picture after reference_keys shows there: nothing left of earlier values.
  std::string reference_keys;
  std::vector<ScreenBox> clean_boxes;
  // Labels whose every pixel is on the screen in the label's colour.
  std::vector<std::string> whole_labels;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.keys; }
};

class WholePictures : public ::testing::TestWithParam<Case> {};

TEST_P(WholePictures, FrameWholeBoxesCleanValuesInTheirFieldsLabelsWhole) {
  const Case& c = GetParam();
  ProgramRun r(pages());
  r.run(c.keys, 2);

  // The outer frame: every column of the top and bottom lines and every row of the side lines alike.
  for (int x = 0; x < 640; ++x) {
    ASSERT_EQ(r.pixel(x, 0), r.pixel(0, 0)) << "top line at x " << x;
    ASSERT_EQ(r.pixel(x, 479), r.pixel(0, 479)) << "bottom line at x " << x;
  }
  for (int y = 0; y < 480; ++y) {
    ASSERT_EQ(r.pixel(0, y), r.pixel(0, 0)) << "left line at y " << y;
    ASSERT_EQ(r.pixel(639, y), r.pixel(0, 0)) << "right line at y " << y;
  }

  for (const Value& v : c.values) {
    const auto t = last_text_at(r, v.x, v.y);
    ASSERT_TRUE(t) << "a text at (" << v.x << "," << v.y << ")";
    EXPECT_TRUE(t->text.starts_with(v.prefix)) << t->text;
    const Canvas alone = drawn_alone(*t);
    for (int y = 0; y < 480; ++y)
      for (int x = v.right_x + 1; x < 640; ++x) ASSERT_EQ(alone.pixel(x, y), 0) << t->text << " passes x " << v.right_x;
  }

  if (!c.clean_boxes.empty()) {
    ProgramRun reference(pages());
    reference.run(c.reference_keys, 2);
    for (const ScreenBox& box : c.clean_boxes)
      for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
          ASSERT_EQ(shown(r, x, y), shown(reference, x, y)) << "left behind at (" << x << "," << y << ")";
  }

  for (const std::string& label : c.whole_labels) {
    const auto t = last_drawing(r, label);
    ASSERT_TRUE(t) << label;
    const Canvas alone = drawn_alone(*t);
    int inked = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (alone.pixel(x, y) == 0) continue;
        ++inked;
        ASSERT_EQ(r.pixel(x, y), t->colour) << label << " at (" << t->x << "," << t->y << ") cut at (" << x << ","
                                            << y << ")";
      }
    EXPECT_GT(inked, 0) << label;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WholePictures,
    ::testing::Values(
        // Series L-C: 10 kHz does not fit the cursor frequency's format; its field ends at the frame.
        Case{"5 c F5*50 F7*50 Right*500", {{584, 42, "%10.00", 638}}, "", {}, {}},
        // ... and the frame stays whole once the value shrinks again.
        Case{"5 c F5*50 F7*50 Right*500 F6", {}, "", {}, {}},
        // Xc page: f of 53 kHz, then back to 0.3 kHz: right of its field only the circuit is left.
        Case{"5 b Down*180 F7*200 Up*180", {{428, 77, "= %53.0", 483}}, "", {}, {}},
        Case{"5 b Down*180 F7*200 Up*180 F8*100 Left*10",
             {{428, 77, "= 0.30kHz", 483}},
             "5 b",
             {{484, 77, 491, 87}},
             {}},
        // XL page: L beyond 10 H, then back.
        Case{"5 a Down*180 F6*80 Up*180 i Down*180", {{580, 77, "=%8", 638}}, "", {}, {}},
        Case{"5 a Down*180 F6*80 Up*180 i Down*180 Up*180 F5*100", {}, "", {}, {}},
        // F10 dialog: phases of 1e39 stay within their places in the panel, and nothing of them is left below
        // the prompts of the next dialog.
        Case{"3 a F10 text:100 Enter text:1e39 Enter text:50 Enter text:1e39 Enter",
             {{10, 447, "phi(U2)=%3", 103}, {105, 447, "phi(i2)=%3", 200}},
             "",
             {},
             {}},
        Case{"3 a F10 text:100 Enter text:1e39 Enter text:50 Enter text:1e39 Enter F10",
             {},
             "3 a F10",
             {{201, 446, 638, 462}},
             {}},
        // F10 dialog and the exit question: an answer longer than its field is refused beyond it, so nothing
        // of it reaches past the dialog's clear boxes, the frame or the bottom rows.
        Case{"3 a F10 text:123456789012345678901234 Enter", {}, "3 a F10 text:1 Enter",
             {{496, 425, 638, 462}}, {}},
        Case{"3 a F10 x*120", {}, "3 a F10", {{0, 448, 639, 479}}, {}},
        Case{"Enter x*120", {}, "Enter", {{0, 448, 639, 479}, {632, 432, 639, 447}}, {}},
        // Circuit pages: the labels near the values panels stay whole.
        Case{"7 1 Left*90 F5*17 Up*50 x", {}, "", {}, {"Iges"}},
        Case{"6 2 Left*90 F7*9 F3*50 Up*50 x", {}, "", {}, {"Uges"}},
        Case{"6 1 Down*50 F3*50 Right*100 F6*60 x", {}, "", {}, {"Uges"}}));

}  // namespace
}  // namespace volt
