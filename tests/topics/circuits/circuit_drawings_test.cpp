// The static drawings of the circuit pages, shown on a page of the test's own that draws them as the series and
// parallel pages do and redraws the footer on "1" and "2".

#include "topics/circuits/circuit_drawings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/topic_frame.h"
#include "support/program_run.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::TraceRecord;

// The colours of the full-colour scheme the program starts with.
constexpr int text_colour = 15;
// Cleared pixels show the page background through palette entry 0.
constexpr int background_pixel = 0;
// These are palette indices, compared both with the colour in a text's trace record and with the
// pixels on the screen.
constexpr int blue_colour = 1;
constexpr int drawing_colour = 8;
constexpr int legend_colour = 14;
// The same index as legend_colour under a second name, so that an expectation says whether it
// means a footer text or the filled box behind a formula.
constexpr int value_box_colour = 14;

// A page as a callable object, so that it can stand in a MenuTable like a real topic function. The
// topic stored in it picks the drawings, and one type serves both menu entries.
struct DrawingsPage {
  CircuitTopic topic;

  void operator()(Program& program) const {
    Platform& p = program.platform;
    p.set_colour(program.colours.drawing_colour, program.colours.background_colour);
    // The diagram tests expect blank pixels between the plates and beside the wires, so nothing of
    // the menu may be left beneath the drawings.
    p.clear_screen();
    draw_circuit_topic_frame(program);
    const bool series = topic == CircuitTopic::series;
    if (series) {
      draw_series_rl_circuit(program);
      draw_series_rc_circuit(program);
    } else {
      draw_parallel_rl_circuit(program);
      draw_parallel_rc_circuit(program);
    }
    // Circuit 1 is selected at entry. This is the one footer a run without further keys leaves in
    // the trace.
    draw_circuit_topic_footer(program, topic, 1);
    if (series) {
      draw_series_rl_formulas(program);
      draw_series_rc_formulas(program);
    } else {
      draw_parallel_rl_formulas(program);
      draw_parallel_rc_formulas(program);
    }
    // Nothing changes from pass to pass, so the first callback is empty. The key callback returns
    // next_pass for every key it gets, also for those it ignores, and so never ends the page
    // itself.
    run_topic_cycle(p, [] {}, [&](std::string_view key) {
      if (key == "1" || key == "2") draw_circuit_topic_footer(program, topic, key == "1" ? 1 : 2);
      return CycleStep::next_pass;
    });
  }
};

// Menu key "6" opens the series drawings, "7" the parallel ones; then the keys, a second apart.
class CircuitDrawingsRun : public ProgramRun {
 public:
  // The whole run happens in the constructor. Once the object exists its trace and screen are
  // final, which is why the tests can hold it as const and only read from it.
  CircuitDrawingsRun(std::string_view menu_key, std::string_view keys = "")
      : ProgramRun(MenuTable{{"6", DrawingsPage{CircuitTopic::series}}, {"7", DrawingsPage{CircuitTopic::parallel}}}) {
    std::string script = std::string(menu_key) + "";
    // Each character becomes a key of its own: "21" selects circuit 2 and then circuit 1 again.
    for (const char key : keys) script += std::string(" ") + key + "";
    run(script, 2);
  }

  // The last text drawn at (x, y).
  std::string text_at(int x, int y) const {
    // The loop goes through the whole trace without stopping, so a later text at the same start
    // point replaces an earlier one. The result is empty when no text began exactly there.
    std::string found;
    for (const TraceRecord& t : trace.records)
      if (t.op == "text" && t.x == x && t.y == y) found = t.text;
    return found;
  }
  // True if the text was drawn this way at some time in the run. It asks the trace and not the
  // screen, so a later drawing on top does not make it false.
  bool shows(int x, int y, int font, int colour, std::string_view text) const {
    for (const TraceRecord& t : trace.with_text(text))
      if (t.x == x && t.y == y && t.font == font && t.colour == colour) return true;
    return false;
  }
};

// The voltage entry depends on the page alone and the reactor entry on the selected circuit alone.
// The case "21" shows that the footer also finds its way back to circuit 1.
TEST(CircuitTopicFooter, FollowsThePageAndItsSelectedCircuit) {
  struct Case {
    std::string_view menu_key;
    std::string_view keys;
    std::string_view voltage_entry;
    std::string_view reactor_entry;
  };
  const Case cases[] = {
      {"6", "", "Uges<>=", "L<>=F5/F6"},   {"6", "2", "Uges<>=", "C<>=F7/F8"},
      {"6", "21", "Uges<>=", "L<>=F5/F6"}, {"7", "", " U  <>=", "L<>=F5/F6"},
      {"7", "2", " U  <>=", "C<>=F7/F8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.menu_key) + " then \"" + std::string(c.keys) + "\"");
    const CircuitDrawingsRun r(c.menu_key, c.keys);
    // Every footer writes its entries at the same places, so after "2" or "21" only the last one
    // counts here.
    EXPECT_EQ(r.text_at(126, 466), c.voltage_entry);
    EXPECT_EQ(r.text_at(357, 466), c.reactor_entry);
    // One footer comes from entry and one from each key: no keys give 1, "21" gives 3.
    EXPECT_EQ(r.trace.with_text("Ändern:").size(), c.keys.size() + 1) << "the footer is drawn again on each key";
  }
}

TEST(CircuitTopicFooter, ShowsTheKeysWithTheirCapsAndTheStamp) {
  const CircuitDrawingsRun r("6");
  // A key is made of two texts, each with its own start point: for "2" the cap at (106,466) and on
  // it the digit in the smaller font at (109,468). Both have to be listed.
  struct Expected {
    int x, y, font, colour;
    std::string_view text;
  };
  // Glyph 18 is the key cap, 21 ... 24 the arrows, 14 the circled C, in the trace's picture characters.
  const Expected legend[] = {
      {4, 466, 31, legend_colour, "Ändern:"},      {58, 466, 31, text_colour, "1= "},
      {73, 466, 31, legend_colour, "↕"},           {77, 468, 32, legend_colour, "1"},
      {89, 466, 31, text_colour, "2="},            {106, 466, 31, legend_colour, "↕"},
      {109, 468, 32, legend_colour, "2"},          {126, 466, 31, blue_colour, "Uges<>="},
      {184, 468, 31, legend_colour, "▬"},          {182, 466, 31, legend_colour, "↕"},
      {199, 468, 31, legend_colour, "§"},          {197, 466, 31, legend_colour, "↕"},
      {217, 466, 31, legend_colour, "f<>="},       {248, 468, 31, legend_colour, "↑"},
      {246, 466, 31, legend_colour, "↕"},          {263, 468, 31, legend_colour, "↨"},
      {261, 466, 31, legend_colour, "↕"},          {281, 466, 31, legend_colour, "R<>="},
      {312, 466, 31, legend_colour, "F3/F4"},      {357, 466, 31, legend_colour, "L<>=F5/F6"},
      {431, 466, 31, legend_colour, "Text=F10"},   {492, 466, 31, legend_colour, "<┘=Menü"},
      {555, 466, 31, text_colour, "♫Kelb 10/00"},
  };
  for (const Expected& e : legend) {
    EXPECT_TRUE(r.shows(e.x, e.y, e.font, e.colour, e.text)) << e.text << " at (" << e.x << "," << e.y << ")";
  }
  // The separators stand in the gaps between the entries, such as x 121 between the cap of "2" at
  // 106 and the voltage at 126. Two points of each are probed, at y 464 and y 478.
  for (const int x : {121, 212, 276, 353, 428, 489, 552}) {
    EXPECT_EQ(r.pixel(x, 464), text_colour) << "separator at x " << x;
    EXPECT_EQ(r.pixel(x, 478), text_colour) << "separator at x " << x;
  }
}

// The text in what appears only in the failure message and plays no part in the comparison.
struct PixelCase {
  int x, y, colour;
  std::string_view what;
};

void expect_pixels(const CircuitDrawingsRun& r, std::initializer_list<PixelCase> cases) {
  // EXPECT instead of ASSERT lets the loop go on after a mismatch, so one run lists all wrong
  // points of a drawing.
  for (const PixelCase& c : cases) {
    EXPECT_EQ(r.pixel(c.x, c.y), c.colour) << c.what << " at (" << c.x << "," << c.y << ")";
  }
}

TEST(CircuitDiagrams, LeadsOfCoilsAndCapacitorsMeetTheBottomWires) {
  const CircuitDrawingsRun series("6");
  // The leads are probed at their last pixel and at the wire, such as y 359 and y 360 for the
  // capacitor, so a lead that ends one pixel short is noticed. The blank point at y 335 keeps the
  // plates at 332 and 339 from passing as one solid block.
  expect_pixels(series, {
                            {0, 0, text_colour, "frame corner"},
                            {320, 240, text_colour, "divider between the circuits"},
                            {112, 100, drawing_colour, "right of the first coil turn"},
                            {107, 125, drawing_colour, "top of the coil lead"},
                            {107, 136, drawing_colour, "coil lead on the bottom wire"},
                            {99, 332, drawing_colour, "upper plate, left"},
                            {115, 339, drawing_colour, "lower plate, right"},
                            {107, 335, background_pixel, "gap between the plates"},
                            {107, 359, drawing_colour, "capacitor lead"},
                            {107, 360, drawing_colour, "capacitor lead on the bottom wire"},
                        });
  const CircuitDrawingsRun parallel("7");
  // On this page the plates lie 20 pixels higher, at y 312 and 319, while the bottom wire stays at
  // y 360, so the capacitor lead is longer. The coil lead likewise starts at y 105 instead of 125.
  expect_pixels(parallel, {
                              {107, 105, drawing_colour, "top of the coil lead"},
                              {107, 135, drawing_colour, "end of the coil lead"},
                              {107, 136, drawing_colour, "bottom wire beneath the coil"},
                              {81, 135, drawing_colour, "junction dot"},
                              {83, 39, drawing_colour, "upper junction dot"},
                              {99, 312, drawing_colour, "upper plate, left"},
                              {115, 319, drawing_colour, "lower plate, right"},
                              {107, 316, background_pixel, "gap between the plates"},
                              {107, 360, drawing_colour, "capacitor lead on the bottom wire"},
                          });
}

// Above the coil (and, on the parallel page, the labels IL and Ic) both circuits of a page are the same drawing;
// circuit 2 stands 224 pixels lower.
TEST(CircuitDiagrams, CircuitTwoIsCircuitOneDrawn224PixelsLower) {
  struct Case {
    std::string_view menu_key;
    // The last row of circuit 1 that is compared. For the series page it is 94, just above the
    // first coil turn probed at y 100.
    int last_common_y;
  };
  for (const Case& c : {Case{"6", 94}, Case{"7", 64}}) {
    SCOPED_TRACE(c.menu_key);
    const CircuitDrawingsRun r(c.menu_key);
    int drawn = 0;
    int differing = 0;
    for (int y = 17; y <= c.last_common_y; ++y) {
      for (int x = 18; x < 140; ++x) {
        // Counted so that two empty areas cannot pass as equal: without the bound on drawn below,
        // a page that drew nothing would have no differing pixels either.
        if (r.pixel(x, y) != background_pixel) ++drawn;
        if (r.pixel(x, y) != r.pixel(x, y + 224)) ++differing;
      }
    }
    EXPECT_GT(drawn, 300);
    EXPECT_EQ(differing, 0);
    // This point lies below the compared rows, which end at 94 + 224 = 318 in circuit 2. The
    // series page has the blue tip there, and the parallel page leaves the point blank.
    EXPECT_EQ(r.pixel(50, 356), c.menu_key == "6" ? blue_colour : background_pixel) << "tip of Uges below";
  }
}

TEST(FormulaPanels, ShowTheirTextsOnFilledBoxesWithRootSigns) {
  const CircuitDrawingsRun series("6");
  // The panel of circuit 2 repeats these parts of circuit 1's panel 224 pixels lower, so the same
  // checks run with both offsets.
  for (const int dy : {0, 224}) {
    EXPECT_TRUE(series.shows(445, 18 + dy, 35, text_colour, "Formeln:"));
    EXPECT_TRUE(series.shows(445, 123 + dy, 35, text_colour, "Nach den Winkelfunktionen ist:"));
    EXPECT_EQ(series.pixel(447, 47 + dy), value_box_colour) << "box of R";
    EXPECT_EQ(series.pixel(545, 100 + dy), blue_colour) << "end of the root sign's bar";
    EXPECT_EQ(series.pixel(540, 151 + dy), blue_colour) << "fraction bar";
  }
  struct Text {
    int x, y;
    std::string_view text;
  };
  // The runs of blanks inside the formulas leave room for root signs and fractions, and they are
  // part of the text to match. A fraction's upper and lower parts are texts of their own, here Xc
  // at y 430 and UR at y 445.
  const Text series_texts[] = {
      {546, 49, "UL"},  {513, 57, "XL ="}, {451, 103, "Uges=  UR²+UL²"}, {450, 214, "tan phi =        ="},
      {546, 273, "Uc"}, {513, 281, "Xc ="}, {451, 327, "Uges=  UR²+Uc²"}, {555, 327, " Z =  R²+Xc²"},
      {560, 430, "Xc"}, {510, 445, "UR"},
  };
  for (const Text& t : series_texts) EXPECT_TRUE(series.shows(t.x, t.y, 32, blue_colour, t.text)) << t.text;

  const CircuitDrawingsRun parallel("7");
  // The bar is probed at x 540, where the series page is probed at 545, in the same row y 100.
  EXPECT_EQ(parallel.pixel(540, 100), blue_colour) << "the Iges root sign starts further left";
  const Text parallel_texts[] = {
      {561, 140, "BL"}, {561, 155, "YL"}, {513, 206, "IL"}, {513, 221, "IR"}, {555, 103, " Y =  G²+BL²"},
      {560, 364, "Bc"}, {560, 379, "Yc"}, {510, 430, "Ic"}, {510, 445, "IR"}, {451, 327, "Iges=  IR²+Ic²"},
      {598, 379, "Xc"}, {450, 405, "cos phi =        =      ="},
  };
  for (const Text& t : parallel_texts) EXPECT_TRUE(parallel.shows(t.x, t.y, 32, blue_colour, t.text)) << t.text;
}

}  // namespace
}  // namespace volt
