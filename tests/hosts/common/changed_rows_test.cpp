// Which rows a host shows anew after a present.

#include "hosts/common/changed_rows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace volt {
namespace {

std::unique_ptr<Canvas::Pixels> frame_with_rows(std::initializer_list<int> rows) {
  auto pixels = std::make_unique<Canvas::Pixels>();
  pixels->fill(0);
  // One pixel in the row, at a different column each time, so a row differs however little changed in it.
  for (const int y : rows) (*pixels)[static_cast<std::size_t>(y * screen_width + (y * 7) % screen_width)] = 4;
  return pixels;
}

TEST(ChangedRows, BandsJoinRowsCloserThanTheGapAndKeepFarOnesApart) {
  struct Case {
    std::initializer_list<int> rows;
    int gap;
    std::vector<std::pair<int, int>> bands;
  };
  const Case cases[] = {
      {{}, 16, {}},
      {{0}, 16, {{0, 0}}},
      {{479}, 16, {{479, 479}}},
      {{10, 26}, 16, {{10, 26}}},           // 16 apart: one band
      {{10, 27}, 16, {{10, 10}, {27, 27}}},  // 17 apart: two
      {{40, 41, 42, 300, 310, 479}, 16, {{40, 42}, {300, 310}, {479, 479}}},
      {{5, 400}, 1000, {{5, 400}}},
  };
  const auto blank = frame_with_rows({});
  for (const Case& c : cases) {
    const auto changed = frame_with_rows(c.rows);
    EXPECT_EQ(changed_bands(*blank, *changed, c.gap), c.bands) << c.rows.size() << " rows, gap " << c.gap;
    const auto whole = changed_rows(*blank, *changed);
    if (c.bands.empty()) {
      EXPECT_FALSE(whole);
    } else {
      EXPECT_EQ(whole, std::pair(c.bands.front().first, c.bands.back().second));
    }
  }
}

}  // namespace
}  // namespace volt
