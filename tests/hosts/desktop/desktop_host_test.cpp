// Where the desktop window puts the picture: filling it at 4:3, or the largest whole factor that fits, centred.

#include "hosts/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <array>

namespace volt {
namespace {

TEST(WindowLayout, ThePictureFillsTheWindowAt4To3OrTakesTheLargestWholeFactorCentred) {
  struct Case {
    int width, height;
    Scaling scaling;
    SDL_Rect expected;
  };
  const Case cases[] = {
      {640, 480, Scaling::whole, {0, 0, 640, 480}},
      {1280, 960, Scaling::whole, {0, 0, 1280, 960}},
      {1279, 960, Scaling::whole, {319, 240, 640, 480}},  // one pixel short of twice is once, with black around
      {1300, 1000, Scaling::whole, {10, 20, 1280, 960}},
      {1920, 1080, Scaling::whole, {320, 60, 1280, 960}},  // the height limits it
      {3840, 2160, Scaling::whole, {640, 120, 2560, 1920}},
      {2000, 500, Scaling::whole, {680, 10, 640, 480}},
      {600, 400, Scaling::whole, {-20, -40, 640, 480}},  // never below once
      {640, 480, Scaling::sharp, {0, 0, 640, 480}},
      {1920, 1080, Scaling::sharp, {240, 0, 1440, 1080}},
      {1280, 800, Scaling::sharp, {107, 0, 1066, 800}},
      {1024, 768, Scaling::sharp, {0, 0, 1024, 768}},
      {1366, 768, Scaling::sharp, {171, 0, 1024, 768}},
      {1000, 1000, Scaling::sharp, {0, 125, 1000, 750}},  // the width limits it
      {600, 400, Scaling::sharp, {-20, -40, 640, 480}},
  };
  for (const Case& c : cases) {
    const SDL_Rect r = picture_rect(c.width, c.height, c.scaling);
    EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
        << c.width << " x " << c.height << (c.scaling == Scaling::whole ? " whole" : " sharp");
  }
}

}  // namespace
}  // namespace volt

namespace volt {
namespace {

// A lesson's caption is read from the back of a classroom: every line at least 2.5 % of the height, in whole
// factors of the cell font so that it stays sharp.
TEST(WindowLayout, ACaptionLineIsAtLeastAFortiethOfTheHeightInWholeFactors) {
  for (const int height : {480, 600, 768, 1024, 1080, 1200, 2160}) {
    for (const std::size_t lines : {1u, 3u, 5u}) {
      const CaptionBand band = caption_band(height, lines);
      const int line = 16 * band.glyph_scale;
      EXPECT_GE(line * 40, height) << height;
      EXPECT_LT(16 * (band.glyph_scale - 1) * 40, height) << height << ": no larger factor than needed";
      EXPECT_GE(band.height, static_cast<int>(lines) * line);
    }
  }
  EXPECT_EQ(caption_band(1080, 0).height, 0) << "no caption, no band";
  EXPECT_EQ(caption_band(1080, 5).glyph_scale, 2);
}

}  // namespace
}  // namespace volt
