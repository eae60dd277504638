// Where the desktop window puts the picture: the largest whole factor that fits, centred.

#include "hosts/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <array>

namespace volt {
namespace {

TEST(WindowLayout, ThePictureTakesTheLargestWholeFactorThatFitsCentred) {
  struct Case {
    int width, height;
    SDL_Rect expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1279, 960, {319, 240, 640, 480}},  // one pixel short of twice is once, with black around
      {1300, 1000, {10, 20, 1280, 960}},
      {1920, 1080, {320, 60, 1280, 960}},  // the height limits it
      {3840, 2160, {640, 120, 2560, 1920}},
      {2000, 500, {680, 10, 640, 480}},
      {600, 400, {-20, -40, 640, 480}},  // never below once
  };
  for (const Case& c : cases) {
    const SDL_Rect r = picture_rect(c.width, c.height);
    EXPECT_EQ((std::array{r.x, r.y, r.w, r.h}), (std::array{c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
        << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace volt
