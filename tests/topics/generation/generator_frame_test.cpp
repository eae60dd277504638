// The generator pages' frame and legends, and their repeat prompt, shown on a small page of the test's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "topics/generation/generator_frame.h"

namespace volt {
namespace {

using testing::ProgramRun;

// A generator-like page: the frame, the sine grid, the speed legend and the repeat prompt.
struct GeneratorPage {
  // Collects the replies in the order given, including the one that ends the page, so a test can
  // read them once the program has run.
  std::vector<std::string> answers;
  void operator()(Program& program) {
    Platform& p = program.platform;
    p.set_colour(program.colours.drawing_colour, program.colours.background_colour);
    p.clear_screen();
    draw_generator_frame(program);
    draw_generator_sine_grid(program);
    draw_speed_legend(program);
    // The answer is stored before it is compared, so the last entry is the one that left the loop.
    // With "j" then "J" the loop runs twice and answers holds both.
    while (true) {
      answers.push_back(ask_repeat(program));
      if (answers.back() != "j") return;
    }
  }
};

TEST(GeneratorFrame, FourPanelsAGreyDottedGridAndTheirLabels) {
  GeneratorPage page;
  ProgramRun r(MenuTable{{"1", std::ref(page)}});
  // The key goes straight to the host at time 0 and the script stays empty, so no answer to the
  // repeat prompt is typed.
  r.host.press_at(0, testing::char_key('1'));
  r.run("", 1);
  for (const int x : {178, 180}) EXPECT_EQ(r.pixel(x, 300), 8) << "vertical double line at " << x;
  // The untouched column between 178 and 180 is what makes this a double line and not one thick
  // one.
  EXPECT_EQ(r.pixel(179, 300), 0);
  for (const int y : {236, 238}) EXPECT_EQ(r.pixel(100, y), 8) << "horizontal double line at " << y;
  EXPECT_EQ(r.pixel(100, 16), 15);
  EXPECT_EQ(r.pixel(100, 463), 15);
  EXPECT_EQ(r.pixel(400, 39), 8) << "the sine box";
  EXPECT_EQ(r.pixel(400, 120), 8) << "its zero line";
  // Dotted: every other pixel, the first one drawn.
  EXPECT_EQ(r.pixel(210, 48), 8);
  // The horizontal grid line is dotted along x (210 set, 211 clear), the vertical one at x = 230
  // along y (59 set, 60 clear).
  EXPECT_EQ(r.pixel(211, 48), 0);
  EXPECT_EQ(r.pixel(230, 59), 8);
  EXPECT_EQ(r.pixel(230, 60), 0);
  for (const auto& [text, row, column] : std::vector<std::tuple<std::string, int, int>>{
           {"↑", 4, 25}, {"0        90        180          270        360", 9, 27}, {"─→t/°", 9, 74},
           {"+1", 3, 24}, {"U", 5, 25}, {"0", 8, 25}, {"-1", 13, 24}}) {
    // Short texts such as "0" or "U" could also appear as graphics text, so only records written
    // to the character grid count. Exactly one must remain before found[0] is read.
    std::vector<testing::TraceRecord> found;
    for (const auto& rec : r.trace.with_text(text))
      if (rec.op == "cell") found.push_back(rec);
    ASSERT_EQ(found.size(), 1u) << text;
    EXPECT_EQ(found[0].row, row) << text;
    EXPECT_EQ(found[0].column, column) << text;
    EXPECT_EQ(found[0].colour, 8) << text;
  }
  const auto legend = r.trace.with_text("↕ langsamer <- Lauf -> schneller");  // ↕ is code 18, font 31's key cap
  ASSERT_EQ(legend.size(), 1u);
  EXPECT_EQ(legend[0].x, 10);
  EXPECT_EQ(legend[0].y, 466);
  EXPECT_EQ(legend[0].colour, 14);
  EXPECT_EQ(r.pixel(260, 470), 15) << "the legend's separator";
}

TEST(RepeatPrompt, OnlyLowerCaseJRepeatsAndTheMarkShowsHalfTheTime) {
  GeneratorPage page;
  // std::ref makes the menu call this very object; with a copy, page.answers would stay empty
  // here.
  ProgramRun r(MenuTable{{"1", std::ref(page)}});
  r.run("1 j J", 2);
  EXPECT_EQ(page.answers, (std::vector<std::string>{"j", "J"}));
  std::vector<std::pair<std::int64_t, int>> marks;
  // Position picks out the blinking mark, and trace order puts its first drawing in marks[0] and
  // the erasing one in marks[1].
  for (const auto& rec : r.trace.records)
    if (rec.op == "text" && rec.text == "?" && rec.x == 380 && rec.y == 466) marks.emplace_back(rec.tick, rec.colour);
  ASSERT_GE(marks.size(), 2u);
  EXPECT_EQ(marks[0].second, 14);
  EXPECT_EQ(marks[1].second, 7) << "drawn again in the background colour, which erases it";
  EXPECT_EQ(marks[1].first - marks[0].first, 4);
  const auto prompt = r.trace.with_text("nochmals n/j");
  ASSERT_FALSE(prompt.empty());
  EXPECT_EQ(prompt[0].x, 280);
  EXPECT_EQ(r.trace.with_text("zum Menü = 2 x <┘")[0].x, 420);
}

}  // namespace
}  // namespace volt
