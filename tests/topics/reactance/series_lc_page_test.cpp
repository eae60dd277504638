// The series L-C page through the whole program: values at the cursor, the resonance, the diagram, the phasor
// strip and the keys.

#include "topics/reactance/series_lc_page.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/canvas.h"
#include "platform/text/font.h"
#include "platform/text/graphics_text.h"
#include "support/program_run.h"
#include "support/screen_checks.h"
#include "topics/reactance/series_lc_values.h"

namespace volt {
namespace {

using testing::ExpectedText;
using testing::expect_pixels;
using testing::expect_texts;
using testing::last_text_at;
using testing::PixelCheck;
using testing::ProgramRun;

constexpr auto light_green = &ColourRoles::light_green_colour;
constexpr auto magenta = &ColourRoles::magenta_colour;
constexpr auto highlight = &ColourRoles::highlight_colour;
constexpr auto text = &ColourRoles::text_colour;

constexpr std::string_view menu_title = " >>>>>                 Voltarikum                 <<<<< ";

// Menu key "5" opens the page directly here, without the reactance choice in front of it.
MenuTable series_lc_pages() { return MenuTable{{"5", run_series_lc_page}}; }

// The page is entered first; keys typed while the menu still blinks would wait in its keyboard.
struct SeriesLcRun {
  ProgramRun run{series_lc_pages()};
  explicit SeriesLcRun(std::string_view keys) { run.run("5 " + std::string(keys)); }
  std::string at(int x, int y) const { return last_text_at(run.trace, x, y); }
  int pixel(int x, int y) const { return run.pixel(x, y); }
  const ColourRoles& colours() const { return run.program.colours; }
};

// The value panel's fields: f, L, C, the reactances, the current and the two voltages.
struct PanelTexts {
  std::string frequency, inductance, capacitance, reactances, current, coil_voltage, capacitor_voltage;
};

void expect_panel(const SeriesLcRun& r, const PanelTexts& t, std::string_view keys) {
  SCOPED_TRACE(std::string(keys));
  expect_texts(r.run, {{584, 42, t.frequency},
                       {580, 74, t.inductance},
                       {580, 108, t.capacitance},
                       {478, 195, t.reactances},
                       {579, 214, "=" + t.current + "mA"},
                       {483, 245, "=" + t.coil_voltage + "V"},
                       {483, 269, "=" + t.capacitor_voltage + "V"}});
}

TEST(SeriesLcPage, EntryShowsTheResonanceWithAnInfiniteCurrentAndVoltages) {
  SeriesLcRun r("");
  expect_texts(r.run, {{584, 42, "0.318kHz"},
                       {580, 74, " 500.0mH"},
                       {580, 108, " 500.0nF"},
                       {478, 195, "= 1.00kΩ - 1.00kΩ = 0.00kΩ"},
                       {519, 80, "10.0V"},
                       {544, 206, "10.0V"},
                       {579, 214, "= oomA"},
                       {536, 221, " 0.00kΩ"},
                       {527, 233, "= oomA∙ 1.00kΩ="},
                       {483, 245, "= ooV"},
                       {527, 257, "= oomA∙ 1.00kΩ="},
                       {483, 269, "= ooV"}});
}

TEST(SeriesLcPage, EntryDrawsTheStaticTextsOnce) {
  SeriesLcRun r("x");
  const std::vector<ExpectedText> once = {
      {10, 2, ">>>>   Die Reihenschaltung eines induktiven und eines kapazitiven Blindwiderstandes   <<<<"},
      {80, 18, "Frequenzgang  XL,Xc,XLc = f(f)   <- Bode-Diagramm"},
      {470, 18, "Schaltung:"},
      {470, 122, "Zeigerbild und Werte:"},
      {492, 180, "XLc = XL + Xc    z.B."},
      {469, 214, "ILc=      ="},
      {469, 233, "UL=ILc∙XL"},
      {469, 257, "Uc=ILc∙Xc"},
      {470, 280, "Erkenntnisse:"},
      {470, 343, "-> sog. Resonanzfrequenz"},
      {490, 466, "<┘=Menü"},
      {298, 466, "L<>="},
      {377, 466, "C<>="},
  };
  expect_texts(r.run, once);
  for (const ExpectedText& t : once) EXPECT_EQ(r.run.trace.with_text(t.text).size(), 1u) << t.text;
  EXPECT_EQ(r.run.trace.with_text("-> sog. Resonanzfrequenz")[0].colour, r.colours().highlight_colour);
  for (int y = 295; y <= 451; y += 12) EXPECT_FALSE(r.at(y == 439 ? 469 : 470, y).empty()) << "finding at y " << y;
}

// The right panel's texts are laid out by hand; none may run into the frame, where it would be cut off.
TEST(SeriesLcPage, RightPanelTextsEndBeforeTheFrame) {
  SeriesLcRun r("");
  const std::vector<std::pair<int, BuiltinFont>> fonts = {
      {31, BuiltinFont::heading31}, {32, BuiltinFont::small32}, {35, BuiltinFont::body35}};
  constexpr int shift = 200;  // drawn that far left, so that nothing is clipped at the screen's edge
  for (const testing::TraceRecord& t : r.run.trace.records) {
    if (t.op != "text" || t.x < 466 || t.y >= 463) continue;
    Canvas canvas;
    for (const auto& [number, font] : fonts)
      if (number == t.font) draw_glyphs(canvas, builtin_font(font), t.x - shift, t.y, 15, t.spacing, t.text);
    for (int y = 0; y < 480; ++y)
      for (int x = 639 - shift; x < 640; ++x) ASSERT_EQ(canvas.pixel(x, y), 0) << t.text;
  }
}

TEST(SeriesLcPage, KeysShowTheirValues) {
  struct Case {
    std::string keys;
    PanelTexts shown;
  };
  const std::vector<Case> cases = {
      {"Right",
       {"0.328kHz", " 500.0mH", " 500.0nF", "= 1.03kΩ - 0.97kΩ = 0.06kΩ", " 161.6", "  166.7", "  156.7"}},
      // L and C move the cursor to the new resonance.
      {"F6", {"0.315kHz", " 510.0mH", " 500.0nF", "= 1.01kΩ - 1.01kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      {"F5", {"0.322kHz", " 490.0mH", " 500.0nF", "= 0.99kΩ - 0.99kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      {"F7", {"0.322kHz", " 500.0mH", " 490.0nF", "= 1.01kΩ - 1.01kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      {"F8", {"0.315kHz", " 500.0mH", " 510.0nF", "= 0.99kΩ - 0.99kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      {"Right*3 F6",
       {"0.315kHz", " 510.0mH", " 500.0nF", "= 1.01kΩ - 1.01kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      // Back on the resonance the voltages are infinite too, not those of the frequency before.
      {"Right Left",
       {"0.318kHz", " 500.0mH", " 500.0nF", "= 1.00kΩ - 1.00kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      {"Right*2 Left*2",
       {"0.318kHz", " 500.0mH", " 500.0nF", "= 1.00kΩ - 1.00kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      // The limits of L and C, and the resonance frequencies at their corners.
      {"F5*50 F7*50", {"5.305kHz", "  30.0mH", "  30.0nF", "= 1.00kΩ - 1.00kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      {"F6*40 F8*40", {"0.199kHz", " 800.0mH", " 800.0nF", "= 1.00kΩ - 1.00kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      {"F5*50 F7*20", {"1.678kHz", "  30.0mH", " 300.0nF", "= 0.32kΩ - 0.32kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      {"F5*50 F6", {"1.125kHz", "  40.0mH", " 500.0nF", "= 0.28kΩ - 0.28kΩ = 0.00kΩ", " oo", " oo", " oo"}},
      // Xc at the lowest cursor frequency is 55.6 kΩ: their difference no longer fits its format, and the
      // unit's glyph that would run over the frame is left out.
      {"F7*47 Left*150",
       {"0.095kHz", " 500.0mH", "  30.0nF", "= 0.30kΩ -55.56kΩ =%-55.26", "   0.2", "    0.1", "   10.1"}},
  };
  for (const Case& c : cases) {
    SeriesLcRun r(c.keys);
    expect_panel(r, c.shown, c.keys);
  }
}

TEST(SeriesLcPage, UpAndDownChangeTheVoltageWithinItsLimits) {
  struct Case {
    std::string keys;
    std::string voltage;
  };
  const std::vector<Case> cases = {
      {"Up", "10.1V"},         {"Down*3", " 9.7V"},       {"Up*250", "30.0V"}, {"Down*100", " 1.0V"},
      {"Down*100 Up", " 1.1V"}, {"i Up*5", "10.0V"}, {"i Up*5 u Up", "10.1V"},
  };
  for (const Case& c : cases) {
    SeriesLcRun r(c.keys);
    expect_texts(r.run, {{519, 80, c.voltage}, {544, 206, c.voltage}});
  }
  SeriesLcRun r("Up*20 Right");
  EXPECT_EQ(r.at(579, 214), "= 193.9mA") << "12 V over the 61.9 Ω of one step above the resonance";
}

// The cursor keys stop at fmin and fs of the last redraw; both follow the resonance frequency.
TEST(SeriesLcPage, CursorStopsAtTheDiagramsLimits) {
  struct Case {
    std::string keys;
    std::string frequency;
    int cursor_x;
  };
  const std::vector<Case> cases = {
      {"", "0.318kHz", 142},
      {"Left*40", "0.057kHz", 38},    // fmin 57.3 Hz: Xc is 1/0.9 of the 5 kΩ range
      {"Right*100", "1.000kHz", 415},  // fs 1000 Hz
      {"F5*50 Left*200", "0.143kHz", 44},    // 2 kΩ range: fmin 143.2 Hz
      {"F5*50 Right*100", "2.000kHz", 415},  // f0 1299.5 Hz: fs 2000 Hz
      // 10 kHz no longer fits the frequency's format; what would run over the frame is left out.
      {"F5*50 F7*50 Right*470", "%10.000k", 415},
  };
  for (const Case& c : cases) {
    SeriesLcRun r(c.keys);
    EXPECT_EQ(r.at(584, 42), c.frequency) << c.keys;
    // The dotted cursor line between the two grid lines at y = 100 and 110.
    const int x = c.cursor_x;
    EXPECT_TRUE(r.pixel(x, 103) == r.colours().text_colour || r.pixel(x, 104) == r.colours().text_colour) << c.keys;
  }
}

// While F12 holds the page, the keys run without a redraw between them: the cursor keys must already keep to
// the scales of the new L and C.
TEST(SeriesLcPage, CursorKeysDuringTheFreezeKeepToTheNewScales) {
  struct Case {
    std::string keys;
    std::string frequency;
    int cursor_x;
  };
  const std::vector<Case> cases = {
      // The 2 kΩ range: fmin 143.2 Hz rather than the 57.3 Hz of the start.
      {"F12 F5*50 Left*200 x", "0.143kHz", 44},
      // f0 303.4 Hz: the 1 kHz range rather than the 10 kHz one before.
      {"F5*50 F7*50 F12 F6*50 F8*50 Right*200 x", "1.000kHz", 415},
  };
  for (const Case& c : cases) {
    SeriesLcRun r(c.keys);
    EXPECT_EQ(r.at(584, 42), c.frequency) << c.keys;
    const int x = c.cursor_x;
    EXPECT_TRUE(r.pixel(x, 103) == r.colours().text_colour || r.pixel(x, 104) == r.colours().text_colour) << c.keys;
  }
  SeriesLcRun r("F12 F5*50 Left*200 x");
  expect_texts(r.run, {{424, 447, "Xc"}});
  EXPECT_EQ(r.pixel(437, 470), r.colours().background_colour) << "the Xc pointer ends above the footer";
}

TEST(SeriesLcPage, DiagramAxesFollowTheRanges) {
  struct Case {
    std::string keys;
    std::vector<ExpectedText> labels;
  };
  const std::vector<Case> cases = {
      // Xc8 = 2546 Ω: the 5 kΩ range, 1 kΩ per 40 pixels both ways from the zero line.
      {"", {{2, 37, " 5"}, {2, 437, " 5"}, {402, 232, " 1.0"}, {88, 232, "0.2"}, {6, 197, "1"}, {6, 277, "1"},
            {6, 77, "4"}, {6, 397, "4"}, {355, 232, "→ f/kHz"}, {2, 47, "XL"}, {2, 414, "Xc"}, {5, 387, "↓"}}},
      // f0 1677.6 Hz: the 5 kHz range; Xc8 = 849 Ω: the 1 kΩ range.
      {"F5*50 F7*20", {{2, 37, " 1"}, {402, 232, " 5.0"}, {95, 232, "1"}, {4, 217, ".1"}, {4, 397, ".8"}}},
      // L and C at their upper limits: f0 198.9 Hz, Xc8 = 1592 Ω.
      {"F6*40 F8*40", {{2, 37, " 2"}, {402, 232, " 1.0"}, {1, 77, "1.6"}, {4, 257, ".2"}}},
      {"F7*47", {{2, 37, "50"}, {402, 232, " 2.0"}, {2, 157, "20"}, {2, 397, "40"}}},
      {"F5*50 F7*50", {{2, 37, " 5"}, {402, 232, "10.0"}, {333, 232, "8"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SeriesLcRun r(c.keys);
    expect_texts(r.run, c.labels);
  }
}

TEST(SeriesLcPage, EntryDiagramShowsTheThreeCurves) {
  SeriesLcRun r("");
  expect_pixels(r.run, {
                           // XL ends at the box's right edge, 125.7 pixels up.
                           {415, 114, light_green},
                           // Xc: 1 kΩ near the resonance (the cursor at x = 142), 40 pixels down.
                           {141, 280, magenta},
                           // XLc crosses the zero line there, and is 2.8 kΩ up at 1 kHz.
                           {143, 240, highlight},
                           {415, 127, highlight},
                           // Xc at 100 Hz: 3.18 kΩ.
                           {55, 367, magenta},
                       });
}

// L and C at their upper limits, the 2 kΩ range: XL reaches 5 kΩ at 1 kHz and meets the top edge at x = 174;
// its pointer is capped at 223 pixels.
TEST(SeriesLcPage, XlLineEndsOnTheTopEdgeOfTheBox) {
  SeriesLcRun r("F6*40 F8*40 Right*100");
  expect_pixels(r.run, {{174, 40, light_green}, {100, 133, light_green}});
  for (int y = 17; y < 40; ++y)
    for (int x = 15; x <= 415; ++x) ASSERT_NE(r.pixel(x, y), r.colours().light_green_colour) << x << "," << y;
  expect_texts(r.run, {{424, 27, "XL"}, {424, 245, "Xc"}, {444, 33, "XLc"}});
}

// XLc is drawn from (439,240), up when positive; shorter than 10 pixels it has no arrowhead.
TEST(SeriesLcPage, XlcPointerHasItsArrowheadOnlyWhenLongEnough) {
  struct Case {
    std::string keys;
    int tip_y;
    int head_y;  // where the right stroke ends; 0 for no arrowhead
  };
  const std::vector<Case> cases = {
      {"", 240, 0},
      {"Right", 238, 0},    // 2.5 pixels
      {"Right*5", 228, 235},  // 11.7 pixels
      {"Left*5", 254, 247},   // -13.7 pixels
      {"Right*5 Left*4", 238, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SeriesLcRun r(c.keys);
    const int colour = r.colours().highlight_colour;
    EXPECT_EQ(r.pixel(439, c.tip_y), colour);
    int off_column = 0;
    for (int y = 220; y <= 260; ++y)
      for (int x = 432; x <= 443; ++x) off_column += x != 439 && r.pixel(x, y) == colour ? 1 : 0;
    if (c.head_y == 0) {
      EXPECT_EQ(off_column, 0);
    } else {
      EXPECT_EQ(r.pixel(441, c.head_y), colour);
    }
  }
}

TEST(SeriesLcPage, PointersAndLabelsFollowTheCursor) {
  SeriesLcRun r("Right");
  // XL 41.3, Xc 38.8 pixels of the 5 kΩ range.
  expect_texts(r.run, {{424, 209, "XL"}, {424, 264, "Xc"}, {444, 234, "XLc"}});
  expect_pixels(r.run, {{437, 198, light_green}, {437, 197}, {437, 280, magenta}, {437, 281}});
}

TEST(SeriesLcPage, LeftAtTheLowestFrequencyStretchesXcTo222Pixels) {
  SeriesLcRun r("Left*40");
  expect_texts(r.run, {{424, 447, "Xc"}});
  expect_pixels(r.run, {{437, 462, magenta}});
}

// The longest XL pointer reaches the title line and the Xc pointer at the lowest frequency the footer line; their
// tips must not stay there once the pointers are shorter again.
TEST(SeriesLcPage, PointerTipsLeaveTheFrameLinesWhole) {
  for (const std::string keys :
       {"F6*40 F8*40 Right*100", "F6*40 F8*40 Right*100 Left*60", "Left*40", "Left*40 Right*5"}) {
    SeriesLcRun r(keys);
    for (const int y : {16, 463})
      for (int x = 424; x <= 464; ++x)
        ASSERT_EQ(r.pixel(x, y), r.colours().text_colour) << keys << ": " << x << "," << y;
  }
}

TEST(SeriesLcPage, F12FreezesAndEnterReturnsToTheMenu) {
  SeriesLcRun frozen("F12 x");
  EXPECT_EQ(frozen.run.trace.tones_hz(), (std::vector<int>{523, 784, 523, 659}));
  SeriesLcRun left("Enter");
  EXPECT_EQ(left.run.trace.with_text(menu_title).size(), 2u);
}

TEST(SeriesLcPage, NoNumberIsEverNotANumber) {
  for (const std::string keys : {"", "Right Left", "F5*50 F7*50 Right", "F6*40 F8*40 Left*20", "F7*47 Left*150"}) {
    SeriesLcRun r(keys);
    for (const testing::TraceRecord& t : r.run.trace.records) {
      if (t.text.find_first_of("0123456789") == std::string::npos) continue;  // not a number's text
      EXPECT_EQ(t.text.find("nan"), std::string::npos) << keys << ": " << t.text;
      EXPECT_EQ(t.text.find("inf"), std::string::npos) << keys << ": " << t.text;
    }
  }
}

// The values one of the keys visits from its start value down to its lower limit and on up to its upper one.
std::vector<float> values_walked(float start, void (*down)(CoilAndCapacitor&), void (*up)(CoilAndCapacitor&),
                                 float CoilAndCapacitor::*value) {
  std::vector<float> walked;
  CoilAndCapacitor parts;
  parts.*value = start;
  for (auto step : {down, up}) {
    for (;;) {
      walked.push_back(parts.*value);
      const float before = parts.*value;
      step(parts);
      if (parts.*value == before) break;
    }
  }
  return walked;
}

// Every L and C the keys reach from the start: at its own resonance frequency the circuit counts as resonant,
// so the page never divides by the tiny sum of the reactances there.
TEST(SeriesLcValues, EveryReachablePairIsResonantAtItsResonanceFrequency) {
  const SeriesLcValues start = series_lc_start_values();
  const std::vector<float> inductances =
      values_walked(start.parts.inductance, inductance_down, inductance_up, &CoilAndCapacitor::inductance);
  const std::vector<float> capacitances =
      values_walked(start.parts.capacitance, capacitance_down, capacitance_up, &CoilAndCapacitor::capacitance);
  for (const float l : inductances) {
    for (const float c : capacitances) {
      const CoilAndCapacitor parts{.inductance = l, .capacitance = c};
      const SeriesLcReactances r = series_lc_reactances(parts, resonance_frequency(parts));
      ASSERT_TRUE(is_resonant(r.xlc)) << l << " H, " << c << " F: " << r.xlc;
    }
  }
}

TEST(SeriesLcValues, RangeBoundsBelongToTheLowerRange) {
  struct Case {
    float value;
    float frequency_range;
  };
  for (const Case& c : std::vector<Case>{{198.9f, 1000}, {800, 1000}, {800.1f, 2000}, {1500, 2000},
                                          {1500.1f, 5000}, {4000, 5000}, {4000.1f, 10000}, {5305, 10000}})
    EXPECT_EQ(series_lc_frequency_range(c.value), c.frequency_range) << c.value;
  struct ReactanceCase {
    float xc_at_eighth;
    float range;
  };
  for (const ReactanceCase& c : std::vector<ReactanceCase>{{690, 1000},     {1000, 1000},    {1000.1f, 2000},
                                                           {2000, 2000},    {2546, 5000},    {5000, 5000},
                                                           {5000.1f, 10000}, {10000, 10000}, {10000.1f, 20000},
                                                           {20000, 20000},  {20000.1f, 50000}, {25500, 50000}})
    EXPECT_EQ(series_lc_reactance_range(c.xc_at_eighth), c.range) << c.xc_at_eighth;
}

}  // namespace
}  // namespace volt
