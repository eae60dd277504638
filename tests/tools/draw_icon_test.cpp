// The icon the build draws for the desktop: at every size a square picture of the generator's magnet in its
// stator, clear outside the stator, in the program's colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/png_read.h"

namespace volt {
namespace {

const std::filesystem::path icon_dir =
    std::filesystem::path(VOLTARIKUM_BINARY).parent_path() / "packaging" / "icons" / "hicolor";
const std::string icon_name = "org.voltarikum.Voltarikum";

int count(const testing::IndexedImage& image, unsigned char value) {
  return static_cast<int>(std::count(image.indices.begin(), image.indices.end(), value));
}

TEST(DrawIcon, EverySizeIsTheMagnetInItsStatorOnAClearGround) {
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    const auto image = testing::read_png((icon_dir / dims / "apps" / (icon_name + ".png")).string());
    ASSERT_EQ(image.width, size);
    ASSERT_EQ(image.height, size);
    ASSERT_EQ(image.palette.size(), 16u);
    ASSERT_EQ(image.alpha.size(), 1u);  // entry 0 alone is transparent
    EXPECT_EQ(image.alpha[0], 0);
    // The corners lie outside the stator's circle, the middle of each magnet half inside its outline.
    for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(image.at(x, y), 0);
    const int area = size * size;
    // Stator blue, its grey ring, the magnet's red and green halves: each a sensible share of the picture.
    EXPECT_GT(count(image, 1), area / 5);
    EXPECT_GT(count(image, 7), 0);
    EXPECT_GT(count(image, 12), area / 40);
    EXPECT_GT(count(image, 10), area / 40);
    EXPECT_NEAR(count(image, 12), count(image, 10), area / 50 + 4);
    // Clear outside the circle: about the share of the square the circle leaves, 1 - pi * 0.47^2.
    EXPECT_NEAR(count(image, 0), area * 0.306, area * 0.05 + 8);
  }
}

}  // namespace
}  // namespace volt
