#pragma once
// What page tests read from a program run: the text drawn last at a place, pixels of colour roles, and boxes of
// the screen compared between two runs.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font.h"
#include "support/program_run.h"

namespace volt::testing {

// The font the program registers under this number (31, 32 or 35).
inline const Font& program_font(int number) {
  switch (number) {
    case 31: return builtin_font(BuiltinFont::heading31);
    case 35: return builtin_font(BuiltinFont::body35);
    default: return builtin_font(BuiltinFont::small32);
  }
}

// A text the page must show last at (x, y).
struct ExpectedText {
  int x;
  int y;
  std::string text;
};

// The text drawn last at (x, y), or "" when none was.
inline std::string last_text_at(const RecordingTrace& trace, int x, int y) {
  std::string found;
  for (const TraceRecord& r : trace.records)
    if (r.op == "text" && r.x == x && r.y == y) found = r.text;
  return found;
}

inline void expect_texts(const ProgramRun& r, const std::vector<ExpectedText>& texts) {
  for (const ExpectedText& t : texts)
    EXPECT_EQ(last_text_at(r.trace, t.x, t.y), t.text) << "at (" << t.x << "," << t.y << ")";
}

// A pixel that must show a colour role, or the page background where role is null.
struct PixelCheck {
  int x;
  int y;
  int ColourRoles::*role = nullptr;
};

inline void expect_pixels(const ProgramRun& r, const std::vector<PixelCheck>& checks) {
  const ColourRoles& c = r.program.colours;
  for (const PixelCheck& check : checks) {
    const int expected = check.role == nullptr ? c.background_colour : c.*check.role;
    EXPECT_EQ(r.pixel(check.x, check.y), expected) << "at (" << check.x << "," << check.y << ")";
  }
}

// A rectangle of the screen, corners included.
struct ScreenBox {
  int left;
  int top;
  int right;
  int bottom;
};

// The box shows the same pixels in both runs.
inline void expect_same_pixels(const ProgramRun& r, const ProgramRun& reference, const ScreenBox& box,
                               std::string_view what) {
  for (int y = box.top; y <= box.bottom; ++y)
    for (int x = box.left; x <= box.right; ++x)
      ASSERT_EQ(r.pixel(x, y), reference.pixel(x, y)) << what << " at (" << x << "," << y << ")";
}

}  // namespace volt::testing
