// What the XL and Xc pages share: the frequency range, the reactance pointer and the degree labels of the
// sine picture.

#include <gtest/gtest.h>

#include "topics/reactance/reactance_page_run.h"
#include "topics/reactance/reactance_pictures.h"

namespace volt {
namespace {

using testing::on_xc_page;
using testing::on_xl_page;
using testing::ProgramRun;
using testing::reactance_pages;

TEST(ReactancePictures, EachFrequencyRangeIncludesItsUpperBound) {
  const std::pair<float, int> cases[] = {{198.9, 1000}, {1000, 1000},  {1010, 2000},  {2000, 2000},
                                          {2010, 5000},  {5000, 5000},  {5010, 10000}, {53052, 10000}};
  for (const auto& [f, range] : cases) EXPECT_EQ(frequency_range_for(f), range) << f;
}

TEST(ReactancePictures, ReactancePointerRunsBesideTheVoltagePointerAndStopsAt100Pixels) {
  struct Case {
    float voltage;
    float current;
    float length;
  };
  const Case cases[] = {{80, 80, 80}, {80, 8, 100}, {8, 80, 8}, {80, 60, 100}, {80, 64, 96}, {40, 60, 60}};
  for (const Case& c : cases) {
    SignalSelection s;
    s.voltage_amplitude = c.voltage;
    s.current_amplitude = c.current;
    EXPECT_EQ(reactance_pointer_length(s), c.length) << c.voltage << " " << c.current;
  }
}

// 100 V and 10 mA: 100 pixels, up from (14,120); 10 V and 100 mA: 8 pixels.
TEST(ReactancePictures, ReactancePointerLengthsOnThePage) {
  const ColourRoles colours;
  const auto light_green = &ColourRoles::light_green_colour;
  struct Case {
    std::string keys;
    std::vector<testing::PixelCheck> pixels;
  };
  const std::vector<Case> cases = {
      {"i Down*180", {{14, 20, light_green}, {14, 19}}},
      {"Down*180", {{14, 112, light_green}, {14, 111}}},
  };
  for (const Case& c : cases) {
    ProgramRun r(reactance_pages());
    r.run(on_xl_page(c.keys));
    testing::expect_pixels(r, c.pixels);
  }
}

TEST(ReactancePictures, AmplitudesStayBetween10And100) {
  const std::pair<std::string, std::string> cases[] = {
      {"Down*200", "UL= 10.0V"}, {"Up", "UL=100.0V"}, {"Down*3 Up", "UL= 99.0V"}};
  for (const auto& [keys, text] : cases) {
    ProgramRun r(reactance_pages());
    r.run(on_xl_page(keys));
    EXPECT_EQ(testing::last_text_at(r.trace, 10, 146), text) << keys;
  }
}

// The degree labels follow the sine grid's scale in each redraw, so only the last redraw's texts count.
TEST(ReactancePictures, DegreeLabelsShowOnlyWhileFInKilohertzRoundsToOne) {
  const std::pair<std::string, bool> cases[] = {{"", true},         {"Left*4", true},   {"Right*4", true},
                                                {"Left*10", false}, {"Right*10", false}};
  for (const auto& [keys, shown] : cases) {
    for (const std::string& run_keys : {on_xl_page(keys), on_xc_page(keys)}) {
      ProgramRun r(reactance_pages());
      r.run(run_keys);
      bool found = false;
      for (const auto& rec : testing::texts_after_last(r.trace, 97, 37, "100"))
        if (rec.x == 170 && rec.y == 121 && rec.text == "90") found = true;
      EXPECT_EQ(found, shown) << run_keys;
    }
  }
}

// "Er" would point back at the current; the explanations name the resistance they have just compared with.
// Their lines end left of the frame, with the pixels up to it left free.
TEST(ReactancePictures, ExplanationsNameTheResistanceAndStayInsideTheirColumn) {
  const std::pair<std::string, std::string_view> cases[] = {
      {on_xl_page(""), "bung und ohne Wärme. Dieser heißt"},
      {on_xc_page(""), "Wärme zu erzeugen. Dieser heißt"},
  };
  for (const auto& [keys, line] : cases) {
    ProgramRun r(reactance_pages());
    r.run(keys);
    EXPECT_EQ(testing::last_text_at(r.trace, 427, 170), line);
    for (int y = 110; y < 206; ++y)
      for (int x = 635; x < 639; ++x) ASSERT_EQ(r.pixel(x, y), 0) << keys << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace volt
