// Scaling the picture to any size: exact colours at the program pixels' centres, at most one mixed screen pixel
// at each edge, even widths, exact pixels at whole factors, and updates of a few rows that match a full one.

#include "hosts/common/sharp_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/screen/canvas.h"

namespace volt {
namespace {

struct AxisCase {
  int picture, screen;
};
// Screen sizes of the window and the page: below twice (1024 x 768, 1280 x 800), between whole factors
// (1080p, a phone at 3 device pixels per CSS pixel), whole factors, and one pixel off them.
const AxisCase magnified[] = {{640, 640},  {640, 641},  {640, 853},  {640, 1024}, {640, 1066}, {640, 1279},
                              {640, 1280}, {640, 1281}, {640, 1170}, {640, 1440}, {640, 1920}, {640, 3840},
                              {480, 480},  {480, 600},  {480, 768},  {480, 800},  {480, 877},  {480, 959},
                              {480, 960},  {480, 1080}, {480, 1440}, {480, 2160}};

TEST(SharpScaling, TheScreenPixelAtEachProgramPixelsCentreShowsThatPixelAlone) {
  for (const auto [m, n] : magnified) {
    const std::vector<Tap> taps = axis_taps(m, n);
    for (int s = 0; s < m; ++s) {
      const auto at = static_cast<std::size_t>((2 * s + 1) * n / (2 * m));
      EXPECT_EQ(taps[at], (Tap{s, 0})) << m << " on " << n << ", program pixel " << s;
    }
  }
}

TEST(SharpScaling, OnlyOneScreenPixelAtAnEdgeMixesAndEveryProgramPixelIsEquallyWide) {
  for (const auto [m, n] : magnified) {
    const std::vector<Tap> taps = axis_taps(m, n);
    std::vector<double> width(static_cast<std::size_t>(m), 0.0);
    for (std::size_t i = 0; i < taps.size(); ++i) {
      const Tap t = taps[i];
      ASSERT_GE(t.from, 0);
      ASSERT_LT(t.from + (t.next_weight > 0 ? 1 : 0), m);
      ASSERT_GE(t.next_weight, 0);
      ASSERT_LT(t.next_weight, 256);
      if (i > 0) {
        // In order, and a mixed pixel stands between two pixels of one colour each.
        EXPECT_GE(t.from, taps[i - 1].from) << m << " on " << n << " at " << i;
        EXPECT_FALSE(t.next_weight > 0 && taps[i - 1].next_weight > 0) << m << " on " << n << " at " << i;
      }
      width[static_cast<std::size_t>(t.from)] += (256 - t.next_weight) / 256.0;
      if (t.next_weight > 0) width[static_cast<std::size_t>(t.from) + 1] += t.next_weight / 256.0;
    }
    EXPECT_EQ(taps.front(), (Tap{0, 0}));
    EXPECT_EQ(taps.back(), (Tap{m - 1, 0}));
    const double factor = static_cast<double>(n) / m;
    for (int s = 1; s + 1 < m; ++s) {
      EXPECT_LT(std::abs(width[static_cast<std::size_t>(s)] - factor), 0.51)
          << m << " on " << n << ": program pixel " << s << " is " << width[static_cast<std::size_t>(s)] << " wide";
    }
  }
}

TEST(SharpScaling, WholeFactorsGiveExactPixelsAndBelowOnceEachScreenPixelShowsTheOneAtItsCentre) {
  for (const int k : {1, 2, 3, 5}) {
    const std::vector<Tap> taps = axis_taps(640, 640 * k);
    for (std::size_t i = 0; i < taps.size(); ++i) ASSERT_EQ(taps[i], (Tap{static_cast<int>(i) / k, 0})) << k;
  }
  EXPECT_EQ(axis_taps(480, 240)[10], (Tap{21, 0}));
  EXPECT_EQ(axis_taps(640, 390)[389], (Tap{639, 0}));
  EXPECT_TRUE(axis_taps(640, 0).empty());
}

// A picture whose neighbouring pixels all differ, in every channel.
std::vector<std::uint32_t> busy_picture(std::uint32_t seed) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(screen_width) * screen_height);
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint32_t>(i * 2654435761U + seed) | 0xFF000000U;
  return p;
}

TEST(SharpScaling, MixesEachChannelOnItsOwn) {
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(screen_width) * screen_height, 0xFF1040C0U);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 1; x < screen_width; x += 2) picture[static_cast<std::size_t>(y * screen_width + x)] = 0x80F0A010U;
  }
  SharpPicture sharp;
  sharp.resize(1066, 800);
  std::vector<std::uint32_t> out(1066 * 800);
  sharp.update(picture.data(), 0, screen_height - 1, reinterpret_cast<std::uint8_t*>(out.data()), 1066 * 4);
  const std::vector<Tap> columns = axis_taps(640, 1066);
  const std::vector<Tap> rows = axis_taps(480, 800);
  int mixed = 0;
  for (std::size_t x = 0; x < columns.size(); ++x) {
    const Tap t = columns[x];
    const std::uint32_t a = picture[static_cast<std::size_t>(t.from)];
    const std::uint32_t b = t.next_weight > 0 ? picture[static_cast<std::size_t>(t.from) + 1] : a;
    for (int shift = 0; shift < 32; shift += 8) {
      const auto channel = [&](std::uint32_t c) { return static_cast<int>((c >> shift) & 255U); };
      const int expected = (channel(a) * (256 - t.next_weight) + channel(b) * t.next_weight) >> 8;
      // A row that is not mixed shows the columns as they are.
      ASSERT_EQ(rows[0].next_weight, 0);
      ASSERT_EQ(channel(out[x]), expected) << "column " << x << ", bits " << shift;
    }
    mixed += t.next_weight > 0 ? 1 : 0;
  }
  EXPECT_GT(mixed, 300);
}

TEST(SharpScaling, AnUpdateOfAFewRowsLeavesWhatAFullOneWould) {
  struct Case {
    int width, height, first, last;
  };
  const Case cases[] = {{1066, 800, 100, 100}, {1066, 800, 0, 3}, {1440, 1080, 479, 479}, {1280, 960, 200, 260},
                        {1170, 877, 37, 38}};
  for (const Case& c : cases) {
    const auto pitch = static_cast<std::ptrdiff_t>(c.width) * 4;
    std::vector<std::uint32_t> picture = busy_picture(1);
    SharpPicture sharp;
    sharp.resize(c.width, c.height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(c.width) * c.height);
    const auto all = sharp.update(picture.data(), 0, screen_height - 1, reinterpret_cast<std::uint8_t*>(out.data()), pitch);
    ASSERT_EQ(all, (std::pair{0, c.height - 1}));

    const std::vector<std::uint32_t> changed_picture = busy_picture(7);
    for (int y = c.first; y <= c.last; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        const auto i = static_cast<std::size_t>(y * screen_width + x);
        picture[i] = changed_picture[i];
      }
    }
    const auto rows = sharp.update(picture.data(), c.first, c.last, reinterpret_cast<std::uint8_t*>(out.data()), pitch);

    SharpPicture fresh;
    fresh.resize(c.width, c.height);
    std::vector<std::uint32_t> expected(out.size());
    fresh.update(picture.data(), 0, screen_height - 1, reinterpret_cast<std::uint8_t*>(expected.data()), pitch);
    EXPECT_EQ(out, expected) << c.width << " x " << c.height << ", rows " << c.first << " ... " << c.last;
    // Only the screen rows that show the changed rows were written: at most one more at each end.
    ASSERT_TRUE(rows);
    const double factor = static_cast<double>(c.height) / screen_height;
    EXPECT_GE(rows->first, static_cast<int>(c.first * factor) - 1);
    EXPECT_LE(rows->second, static_cast<int>((c.last + 1) * factor) + 1);
  }
}

}  // namespace
}  // namespace volt
