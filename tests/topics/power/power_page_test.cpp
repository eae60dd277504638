// The AC power page through the whole program: its texts, the power triangle, the curves and the keys.

#include "topics/power/power_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "support/screen_checks.h"

namespace volt {
namespace {

using testing::expect_pixels;
using testing::expect_same_pixels;
using testing::expect_texts;
using testing::last_text_at;
using testing::PixelCheck;
using testing::ProgramRun;
using testing::ScreenBox;
using testing::TraceRecord;

constexpr auto blue = &ColourRoles::blue_colour;
constexpr auto green = &ColourRoles::green_colour;
constexpr auto brown = &ColourRoles::brown_colour;
constexpr auto magenta = &ColourRoles::magenta_colour;
constexpr auto circle = &ColourRoles::circle_colour;

constexpr ScreenBox triangle_panel{10, 259, 170, 421};
constexpr ScreenBox whole_screen{0, 0, 639, 479};

// The three result lines at entry: U = I = 100, 60 degrees apart.
constexpr std::string_view entry_s_line = "S = U * I = 70.7V * 70.7mA =  5.0VA";
constexpr std::string_view entry_p_line = "P = S * cos(phiS) =  5.0VA * cos 60° =  5.0VA *  0.50 =  2.50W";
constexpr std::string_view entry_q_line = "Q = S * sin(phiS) =  5.0VA * sin 60° =  5.0VA *  0.87 =  4.33var";

struct PowerPageRun {
  ProgramRun run{MenuTable{{"8", run_power_topic}}};

  // Opens the page from the menu, then plays the keys.
  explicit PowerPageRun(std::string_view keys) { run.run("8 " + std::string(keys), 2); }

  std::string at(int x, int y) const { return last_text_at(run.trace, x, y); }
  // The records drawn at (x, y) with this text.
  std::vector<TraceRecord> drawn(int x, int y, std::string_view text) const {
    std::vector<TraceRecord> found;
    for (const TraceRecord& r : run.trace.with_text(text))
      if (r.op == "text" && r.x == x && r.y == y) found.push_back(r);
    return found;
  }
  int pixel(int x, int y) const { return run.pixel(x, y); }
  int colour(int ColourRoles::*role) const { return run.program.colours.*role; }
  // Pixels of the colour inside the box.
  std::vector<std::pair<int, int>> pixels_of(int ColourRoles::*role, const ScreenBox& box) const {
    std::vector<std::pair<int, int>> found;
    for (int y = box.top; y <= box.bottom; ++y)
      for (int x = box.left; x <= box.right; ++x)
        if (pixel(x, y) == colour(role)) found.emplace_back(x, y);
    return found;
  }
};

TEST(PowerPage, EntryShowsItsStartValuesAndResultLines) {
  PowerPageRun page("");
  expect_texts(page.run, {{30, 212, "U=100V"},
                          {10, 224, "phi(U)= 60°"},
                          {115, 212, "I=100mA"},
                          {105, 227, "phi(I)= 0°"},
                          {50, 427, "phi(S)= 60°"},
                          {10, 439, "Werte aus der Darstellung: ->"},
                          {210, 427, std::string(entry_s_line)},
                          {210, 439, std::string(entry_p_line)},
                          {210, 451, std::string(entry_q_line)}});
  struct Styled {
    int x, y, font, spacing;
    int ColourRoles::*role;
    std::string_view text;
  };
  for (const Styled& s : {
           Styled{40, 2, 31, 1, blue,
                  ">>>>  Wechselstromleistungen: Wirkleistung - Blindleistung - Scheinleistung  <<<<"},
           Styled{91, 27, 32, 1, &ColourRoles::highlight_colour,
                  "Dabei ist die Wirkleistung immer das arithmetische Mittel der Wechselstromleistung."},
           Styled{435, 212, 32, 0, &ColourRoles::drawing_colour, "Es gilt auch:            S =  P² + Q²"},
           Styled{207, 242, 32, 0, &ColourRoles::drawing_colour, "Blindleistung    Q = S * sin(phiS) in var"},
           Styled{5, 244, 32, 1, &ColourRoles::text_colour, "Zeigerbild = Leistungsdreieck:"},
           Styled{171, 409, 32, 1, magenta, "-Q"},
           Styled{210, 439, 32, 1, brown, entry_p_line},
       }) {
    const std::vector<TraceRecord> found = page.drawn(s.x, s.y, s.text);
    ASSERT_EQ(found.size(), 1u) << s.text;
    EXPECT_EQ(found[0].font, s.font) << s.text;
    EXPECT_EQ(found[0].spacing, s.spacing) << s.text;
    EXPECT_EQ(found[0].colour, page.colour(s.role)) << s.text;
  }
  EXPECT_TRUE(page.run.trace.with_text("Eingabe= F10").empty()) << "the footer offers no second signal here";
  EXPECT_EQ(page.run.trace.with_text("<┘=Menü").size(), 1u);
}

TEST(PowerPage, EntryTriangleHasItsPointerLengthsInPixels) {
  PowerPageRun page("");
  expect_pixels(page.run, {
                              // S: 80 pixels at 60 degrees to (130,271); its 6-pixel strokes at 75 and 45 degrees.
                              {128, 277, green},
                              {126, 275, green},
                              // P: 40 pixels to the right, the projection of the tip on its end.
                              {129, 340, brown},
                              {130, 340, circle},
                              {130, 300, circle},
                              // Q: 69 pixels up, the projection of the tip on the vertical axis reaching it.
                              {90, 271, magenta},
                              {110, 271, circle},
                          });
  EXPECT_NE(page.pixel(128, 278), page.colour(green)) << "the strokes end after 6 pixels";
  EXPECT_NE(page.pixel(125, 276), page.colour(green)) << "the strokes end after 6 pixels";
  EXPECT_NE(page.pixel(131, 340), page.colour(brown));
  EXPECT_NE(page.pixel(90, 270), page.colour(magenta));
  // The mean of p(t) lies 20 pixels above the zero line, drawn over the curves from x = 191 to 629.
  for (int x = 191; x <= 629; ++x) ASSERT_EQ(page.pixel(x, 320), page.colour(brown)) << x;
  EXPECT_NE(page.pixel(190, 320), page.colour(brown));
  EXPECT_NE(page.pixel(630, 320), page.colour(brown));
}

struct KeyCase {
  std::string_view keys;
  std::string_view voltage, voltage_phase, current, current_phase, shown_phase;
  std::string_view s_line, p_line, q_line;
  friend void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.keys; }
};

class PowerPageKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PowerPageKeys, ShowTheSignalsAndTheirPowers) {
  const KeyCase& k = GetParam();
  PowerPageRun page(k.keys);
  expect_texts(page.run, {{30, 212, std::string(k.voltage)},
                          {10, 224, std::string(k.voltage_phase)},
                          {115, 212, std::string(k.current)},
                          {105, 227, std::string(k.current_phase)},
                          {50, 427, std::string(k.shown_phase)},
                          {210, 427, std::string(k.s_line)},
                          {210, 439, std::string(k.p_line)},
                          {210, 451, std::string(k.q_line)}});
}

INSTANTIATE_TEST_SUITE_P(
    Table, PowerPageKeys,
    ::testing::Values(
        // Up at 80 pixels stays; F10 and other keys only redraw.
        KeyCase{"Up F10 x", "U=100V", "phi(U)= 60°", "I=100mA", "phi(I)= 0°", "phi(S)= 60°", entry_s_line,
                entry_p_line, entry_q_line},
        // 79 pixels: 98.75 V shown as 99, 69.8 V rms.
        KeyCase{"Down", "U= 99V", "phi(U)= 60°", "I=100mA", "phi(I)= 0°", "phi(S)= 60°",
                "S = U * I = 69.8V * 70.7mA =  4.9VA",
                "P = S * cos(phiS) =  4.9VA * cos 60° =  4.9VA *  0.50 =  2.47W",
                "Q = S * sin(phiS) =  4.9VA * sin 60° =  4.9VA *  0.87 =  4.27var"},
        KeyCase{"Down*81", "U=  0V", "phi(U)= 60°", "I=100mA", "phi(I)= 0°", "phi(S)= 60°",
                "S = U * I =  0.0V * 70.7mA =  0.0VA",
                "P = S * cos(phiS) =  0.0VA * cos 60° =  0.0VA *  0.50 =  0.00W",
                "Q = S * sin(phiS) =  0.0VA * sin 60° =  0.0VA *  0.87 =  0.00var"},
        // "i" hands the keys to the current; "u" back to the voltage.
        KeyCase{"i Down*80", "U=100V", "phi(U)= 60°", "I=  0mA", "phi(I)= 0°", "phi(S)= 60°",
                "S = U * I = 70.7V *  0.0mA =  0.0VA",
                "P = S * cos(phiS) =  0.0VA * cos 60° =  0.0VA *  0.50 =  0.00W",
                "Q = S * sin(phiS) =  0.0VA * sin 60° =  0.0VA *  0.87 =  0.00var"},
        KeyCase{"i Up Down u Down", "U= 99V", "phi(U)= 60°", "I= 99mA", "phi(I)= 0°", "phi(S)= 60°",
                "S = U * I = 69.8V * 69.8mA =  4.9VA",
                "P = S * cos(phiS) =  4.9VA * cos 60° =  4.9VA *  0.50 =  2.44W",
                "Q = S * sin(phiS) =  4.9VA * sin 60° =  4.9VA *  0.87 =  4.22var"},
        // Delta = 0.
        KeyCase{"Right*60", "U=100V", "phi(U)= 0°", "I=100mA", "phi(I)= 0°", "phi(S)= 0°", entry_s_line,
                "P = S * cos(phiS) =  5.0VA * cos 0° =  5.0VA *  1.00 =  5.00W",
                "Q = S * sin(phiS) =  5.0VA * sin 0° =  5.0VA *  0.00 =  0.00var"},
        // Right below 0 goes on from 359: a difference of 359 is shown as -1.
        KeyCase{"Right*61", "U=100V", "phi(U)= 359°", "I=100mA", "phi(I)= 0°", "phi(S)=-1°", entry_s_line,
                "P = S * cos(phiS) =  5.0VA * cos-1° =  5.0VA *  1.00 =  5.00W",
                "Q = S * sin(phiS) =  5.0VA * sin-1° =  5.0VA * -0.02 = -0.09var"},
        KeyCase{"Left*300", "U=100V", "phi(U)= 0°", "I=100mA", "phi(I)= 0°", "phi(S)= 0°", entry_s_line,
                "P = S * cos(phiS) =  5.0VA * cos 0° =  5.0VA *  1.00 =  5.00W",
                "Q = S * sin(phiS) =  5.0VA * sin 0° =  5.0VA *  0.00 =  0.00var"},
        // A difference below -180 is shown as it is.
        KeyCase{"i Right", "U=100V", "phi(U)= 60°", "I=100mA", "phi(I)= 359°", "phi(S)=-299°", entry_s_line,
                "P = S * cos(phiS) =  5.0VA * cos-299° =  5.0VA *  0.48 =  2.42W",
                "Q = S * sin(phiS) =  5.0VA * sin-299° =  5.0VA *  0.87 =  4.37var"},
        // Delta = 90 and -90.
        KeyCase{"Left*30", "U=100V", "phi(U)= 90°", "I=100mA", "phi(I)= 0°", "phi(S)= 90°", entry_s_line,
                "P = S * cos(phiS) =  5.0VA * cos 90° =  5.0VA *  0.00 =  0.00W",
                "Q = S * sin(phiS) =  5.0VA * sin 90° =  5.0VA *  1.00 =  5.00var"},
        KeyCase{"i Left*150", "U=100V", "phi(U)= 60°", "I=100mA", "phi(I)= 150°", "phi(S)=-90°", entry_s_line,
                "P = S * cos(phiS) =  5.0VA * cos-90° =  5.0VA *  0.00 =  0.00W",
                "Q = S * sin(phiS) =  5.0VA * sin-90° =  5.0VA * -1.00 = -5.00var"},
        // Delta = 300 is shown as -60, with the powers of -60; -300 stays -300, with the powers of 60.
        KeyCase{"Left*240", "U=100V", "phi(U)= 300°", "I=100mA", "phi(I)= 0°", "phi(S)=-60°", entry_s_line,
                "P = S * cos(phiS) =  5.0VA * cos-60° =  5.0VA *  0.50 =  2.50W",
                "Q = S * sin(phiS) =  5.0VA * sin-60° =  5.0VA * -0.87 = -4.33var"},
        KeyCase{"Right*60 i Left*60", "U=100V", "phi(U)= 0°", "I=100mA", "phi(I)= 60°", "phi(S)=-60°",
                entry_s_line, "P = S * cos(phiS) =  5.0VA * cos-60° =  5.0VA *  0.50 =  2.50W",
                "Q = S * sin(phiS) =  5.0VA * sin-60° =  5.0VA * -0.87 = -4.33var"},
        KeyCase{"Right*60 i Right*60", "U=100V", "phi(U)= 0°", "I=100mA", "phi(I)= 300°", "phi(S)=-300°",
                entry_s_line, "P = S * cos(phiS) =  5.0VA * cos-300° =  5.0VA *  0.50 =  2.50W",
                "Q = S * sin(phiS) =  5.0VA * sin-300° =  5.0VA *  0.87 =  4.33var"}));

TEST(PowerPage, EqualPhasesGiveAPowerThatIsNeverNegative) {
  PowerPageRun page("Right*60");
  const ScreenBox below_zero{191, 341, 629, 420};
  EXPECT_TRUE(page.pixels_of(green, below_zero).empty());
  // The peak of p is 80 pixels, its mean half of it.
  EXPECT_FALSE(page.pixels_of(green, {191, 260, 629, 260}).empty());
  EXPECT_EQ(page.pixel(400, 300), page.colour(brown));
  // The triangle is the horizontal P pointer alone, the arrowhead at its end.
  expect_pixels(page.run, {{169, 340, brown}, {164, 342, green}, {164, 338, green}});
  EXPECT_TRUE(page.pixels_of(magenta, {10, 259, 170, 339}).empty());
}

TEST(PowerPage, QuarterTurnsPutTheMeanOnTheZeroLine) {
  for (const std::string_view keys : {"Left*30", "i Left*150"}) {
    PowerPageRun page(keys);
    EXPECT_EQ(page.pixel(400, 340), page.colour(brown)) << keys;
    EXPECT_TRUE(page.pixels_of(brown, {191, 300, 629, 339}).empty()) << keys;
    // p swings 40 pixels either way.
    EXPECT_FALSE(page.pixels_of(green, {191, 300, 629, 300}).empty()) << keys;
    EXPECT_FALSE(page.pixels_of(green, {191, 380, 629, 380}).empty()) << keys;
  }
}

TEST(PowerPage, ZeroAmplitudeLeavesOnlyTheArrowheadAtTheCentre) {
  PowerPageRun page("Down*80");
  for (const auto& [x, y] : page.pixels_of(green, triangle_panel)) {
    EXPECT_LE(std::abs(x - 90), 6) << x << "," << y;
    EXPECT_LE(std::abs(y - 340), 6) << x << "," << y;
  }
  expect_pixels(page.run, {{88, 346, green}, {86, 344, green}});
  EXPECT_TRUE(page.pixels_of(brown, triangle_panel).empty());
}

TEST(PowerPage, BothFormsOfAnAngleDrawTheSameTriangle) {
  // phi(U) = 0 with phi(I) = 350 is a difference of -350, whose lower arrowhead stroke at -365 is drawn as -5.
  PowerPageRun wrapped("Right*60 i Right*10");
  PowerPageRun plain("Right*50");
  EXPECT_EQ(wrapped.at(50, 427), "phi(S)=-350°");
  EXPECT_EQ(plain.at(50, 427), "phi(S)= 10°");
  expect_same_pixels(wrapped.run, plain.run, triangle_panel, "the triangle");
}

TEST(PowerPage, FrequencyStopsAtSixAndAtThreeTenths) {
  // The voltage at 60 degrees peaks where 60 + f * b is 90 plus whole turns: at b = 65 (x = 233) when f = 6, at
  // b = 100 (x = 257) when f = 0.3; one step less would put these pixels a little lower.
  PowerPageRun fastest("F6*60");
  EXPECT_EQ(fastest.pixel(233, 40), fastest.colour(blue));
  PowerPageRun slowest("F5*20");
  EXPECT_EQ(slowest.pixel(257, 40), slowest.colour(blue));
  // No degree labels once f has left 1.
  EXPECT_EQ(fastest.drawn(424, 121, "360").size(), 1u);
}

TEST(PowerPage, DegreeLabelsOnlyWhileTheFrequencyRoundsToOne) {
  // Passes at f = 1, 1.1, 1.0 (in single precision a little above 1) and 0.9.
  PowerPageRun page("F6 F5 F5");
  EXPECT_EQ(page.drawn(50, 427, "phi(S)= 60°").size(), 4u);
  EXPECT_EQ(page.drawn(424, 121, "360").size(), 2u);
}

TEST(PowerPage, OtherKeysOnlyRedraw) {
  PowerPageRun entry("");
  PowerPageRun keys("F10 x F3");
  EXPECT_EQ(keys.drawn(50, 427, "phi(S)= 60°").size(), 4u);
  expect_same_pixels(keys.run, entry.run, whole_screen, "the page");
}

TEST(PowerPage, EnterReturnsToTheMenu) {
  PowerPageRun page("Enter");
  EXPECT_EQ(page.run.trace.with_text("Auswahl").size(), 2u);
  EXPECT_EQ(page.drawn(50, 427, "phi(S)= 60°").size(), 1u);
}

}  // namespace
}  // namespace volt
