// The notes pages on F1 and F2, and the exit question.

#include <gtest/gtest.h>

#include "shell/help_pages.h"
#include "support/program_run.h"

namespace volt {
namespace {

using testing::ProgramRun;

// Drives the notes pages and the exit question with scripted keys and judges them by their traces.
// Both start at the menu's prompt, F1 or F2 opening a page and Enter the question. How often this
// title was drawn tells whether the program went back to a fresh menu or stayed at the prompt it
// had. The tones tell a refused exit from a confirmed one, and exit_confirmed is also tested
// alone.
constexpr std::string_view title = " >>>>>                 Voltarikum                 <<<<< ";

TEST(NotesPages, OpenDuringThePromptAndTheClosingKeyChoosesNothing) {
  struct Case {
    std::string_view keys;
    std::string_view first_line;
    int last_y;
  };
  const Case cases[] = {
      {"F1 1", "* Das Programm erklärt die Entstehung von Wechselspannungen, die Kenngrößen Amplitude, Frequenz,", 452},
      {"F2 1", "* VGA-Grafik: Das Programm läuft über Windows 98/95 oder Windows 3.x oder über DOS.", 451},
  };
  for (const Case& c : cases) {
    bool page_started = false;
    ProgramRun r(MenuTable{{"1", [&](Program&) { page_started = true; }}});
    r.run(c.keys);
    const auto first = r.trace.with_text(c.first_line);
    ASSERT_EQ(first.size(), 1u) << c.keys;
    EXPECT_EQ(first[0].x, 5);
    EXPECT_EQ(first[0].y, 343);
    EXPECT_EQ(first[0].font, 35);
    EXPECT_EQ(first[0].colour, 15);
    bool has_go_on_line = false;
    for (const auto& rec : r.trace.records)
      if (rec.op == "text" && rec.y == c.last_y && rec.colour == 14 && rec.text.find("Weiter mit beliebiger Taste !") != std::string::npos)
        has_go_on_line = true;
    EXPECT_TRUE(has_go_on_line) << c.keys;
    EXPECT_FALSE(page_started) << c.keys << ": the key that closed the page is used up";
    EXPECT_EQ(r.trace.with_text(title).size(), 1u) << "the menu is not drawn again";
    EXPECT_EQ(r.pixel(320, 400), 7) << "the panel is filled with the page's colour";
    EXPECT_EQ(r.pixel(320, 342), 15) << "the menu's line above the panel stays";
  }
}

TEST(NotesPages, ThePromptGoesOnAfterThePageCloses) {
  bool page_started = false;
  ProgramRun r(MenuTable{{"1", [&](Program&) { page_started = true; }}});
  r.run("F1 x 1");
  EXPECT_TRUE(page_started);
}

TEST(ExitQuestion, AnswersThatEndTheProgramAndAnswersThatDoNot) {
  struct Case {
    std::string_view keys;
    bool ends;
  };
  const Case cases[] = {
      {"Enter Enter", true},       {"Enter j Enter", true},     {"Enter Space Space j Enter", true},
      {"Enter text:j,x Enter", true}, {"Enter J Enter", false}, {"Enter n Enter", false},
      {"Enter text:ja Enter", false}, {"Enter F1 Enter", true},
  };
  const std::vector<int> question_tune = {698, 440, 1046};
  const std::vector<int> farewell = {698, 440, 1046, 1046, 440, 698};
  for (const Case& c : cases) {
    ProgramRun r;
    const int status = r.run(c.keys, 2);
    EXPECT_EQ(status, 0) << c.keys;
    EXPECT_EQ(r.trace.tones_hz(), c.ends ? farewell : question_tune) << c.keys;
    EXPECT_EQ(r.trace.with_text(title).size(), c.ends ? 1u : 2u) << c.keys;
    EXPECT_TRUE(r.trace.with_text("* Das Programm erklärt die Entstehung von Wechselspannungen, die Kenngrößen "
                                  "Amplitude, Frequenz,")
                    .empty())
        << c.keys << ": F1 does nothing at the exit question";
  }
}

TEST(ExitQuestion, AsksInRedAtRow28AndLetsTheFarewellFinish) {
  ProgramRun r;
  ASSERT_EQ(r.run("Enter wait:2 Enter", 100), 0);  // the question's tune has ended before the answer
  const auto question = r.trace.with_text("Wollen Sie das Programm wirklich verlassen  j oder <─┘ / n  ? ");
  ASSERT_EQ(question.size(), 1u);
  EXPECT_EQ(question[0].row, 28);
  EXPECT_EQ(question[0].column, 10);
  EXPECT_EQ(question[0].colour, 4);
  std::vector<double> lengths;
  for (const auto& rec : r.trace.records)
    if (rec.op == "tone") lengths.push_back(rec.ticks);
  EXPECT_EQ(lengths, (std::vector<double>{3, 3, 5, 3, 3, 5}));
  ASSERT_EQ(r.trace.records.back().op, "exit");
  // The record just before the exit belongs to the farewell and gives the tick of the answer. Its
  // tones last 3 + 3 + 5 = 11 ticks, so an exit before answered + 11 would cut the last one short.
  const std::int64_t answered = r.trace.records[r.trace.records.size() - 2].tick;
  EXPECT_GE(r.trace.records.back().tick, answered + 11) << "the program ends after its last tone";
  EXPECT_LE(r.trace.records.back().tick, answered + 12);
}

TEST(ExitQuestion, OnlyJAndTheEmptyAnswerConfirm) {
  EXPECT_TRUE(exit_confirmed(""));
  EXPECT_TRUE(exit_confirmed("j"));
  // The comparison is exact at this level: "j " with its blank is refused.
  for (const std::string_view answer : {"J", "n", "ja", "j ", "y", "0"}) EXPECT_FALSE(exit_confirmed(answer)) << answer;
}

}  // namespace
}  // namespace volt
