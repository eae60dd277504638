// The main menu: its page, its blinking prompt, its dispatch from the table of pages, and the hub loop.

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>

#include "shell/main_menu.h"
#include "support/program_run.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::TraceRecord;

// Checks the menu from the key table up to the loop that runs pages and returns. MenuPages
// callbacks stand in for the real pages, so a test can note which one started, throw from it or
// measure inside it. Scripted or timed keys drive the run, and the trace then shows the result:
// one title per drawn menu, and one "Auswahl" label per menu plus one per unknown-key question.
// Comparing these counts tells where a key went. This constant turns ticks into the microseconds
// that press_at takes.
constexpr std::int64_t us_per_tick = static_cast<std::int64_t>(microseconds_per_tick);

TEST(MenuChoice, KeysCompareExactlyAndCaseSensitive) {
  const MenuTable pages = {{"1", {}}, {"x", {}}, {"ab", {}}};
  struct Case {
    std::string_view key;
    MenuChoice choice;
  };
  const Case cases[] = {
      {"f", MenuChoice::colour_page},     {"1", MenuChoice::table_page},      {"x", MenuChoice::table_page},
      {"ab", MenuChoice::table_page},     {"9", MenuChoice::redraw},          {"ü", MenuChoice::redraw},
      {"\r", MenuChoice::exit_question},  {"F", MenuChoice::unknown},         {"X", MenuChoice::unknown},
      {"Ü", MenuChoice::unknown},         {"2", MenuChoice::unknown},         {"a", MenuChoice::unknown},
      {"", MenuChoice::unknown},          {std::string_view("\0;", 2), MenuChoice::unknown},
      {std::string_view("\0\x86", 2), MenuChoice::unknown},                {"ff", MenuChoice::unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(menu_choice(c.key, pages), c.choice) << "key of " << c.key.size() << " bytes";
  EXPECT_EQ(find_menu_entry(pages, "x"), &pages[1]);
  EXPECT_EQ(find_menu_entry(pages, "a"), nullptr);
}

TEST(MainMenu, DrawsItsTextsWhereTheyBelong) {
  ProgramRun r;
  r.run("");
  // Places are in pixels here; the label below is a cell record and is checked by row and column.
  struct Expected {
    std::string_view text;
    int x, y, font, colour;
  };
  const Expected texts[] = {
      {" >>>>>                 Voltarikum                 <<<<< ", 70, 2, 31, 15},
      {"ein »Ferrantix♪« -Programm", 222, 466, 31, 15},  // ♪ is code 13, font 31's registered sign
      {"♫Kelb 10/00", 555, 466, 31, 15},                 // ♫ is code 14, its circled C
      {"* Entstehung einer sinusförmigen Wechselspannung  ", 30, 30, 31, 15},
      {"  Frequenz - Periodendauer - Wellenlänge", 50, 120, 35, 15},
      {"  Entstehung - Abhängigkeiten - Frequenzgang", 200, 155, 35, 15},
      {"*)", 283, 241, 35, 14},
      {"*) <- fehlt noch und wird in Kürze ergänzt ", 30, 260, 35, 14},
      {"  Programmende         ", 200, 323, 31, 15},
      {"= 1", 500, 30, 31, 15},
      {"= 8", 500, 217, 31, 15},
      {"= <─┘", 500, 323, 31, 15},
  };
  for (const Expected& e : texts) {
    // A text may be drawn more than once, so the first drawing is the one measured.
    const auto found = r.trace.with_text(e.text);
    ASSERT_FALSE(found.empty()) << e.text;
    EXPECT_EQ(found[0].x, e.x) << e.text;
    EXPECT_EQ(found[0].y, e.y) << e.text;
    EXPECT_EQ(found[0].font, e.font) << e.text;
    EXPECT_EQ(found[0].colour, e.colour) << e.text;
    EXPECT_EQ(found[0].spacing, 1) << e.text;
  }
  const auto label = r.trace.with_text("Auswahl");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].op, "cell");
  EXPECT_EQ(label[0].row, 9);
  EXPECT_EQ(label[0].column, 69);
  EXPECT_EQ(label[0].colour, 14);

  EXPECT_EQ(r.background(), (Rgb{170, 170, 170})) << "light grey page";
  EXPECT_EQ(r.pixel(5, 5), 1) << "title bar";
  EXPECT_EQ(r.pixel(5, 470), 1) << "bottom bar";
  for (const int y : {16, 342, 463}) EXPECT_EQ(r.pixel(320, y), 15) << "line at y " << y;
  EXPECT_EQ(r.pixel(0, 300), 15) << "outline";
  EXPECT_EQ(r.pixel(639, 300), 15) << "outline";
  EXPECT_EQ(r.pixel(320, 400), 0) << "the empty panel";
}

TEST(MainMenu, ThePromptBlinksEveryFourTicksAndEchoesAKeyAtTheEndOfTheFollowingCycle) {
  ProgramRun r;
  // Pressed during the second cycle (ticks 8 ... 16): read at the start of the third, echoed at its end.
  r.host.press_at(10 * us_per_tick, testing::char_key('x'));
  r.run("", 2);
  // Each entry pairs a tick with the mark drawn in the prompt's cell, so timing and order are
  // compared together.
  std::vector<std::pair<std::int64_t, std::string>> prompt;
  for (const TraceRecord& rec : r.trace.records)
    if (rec.op == "cell" && rec.row == 10 && rec.column == 72) prompt.emplace_back(rec.tick, rec.text);
  ASSERT_GE(prompt.size(), 7u);
  // Cuts off what later prompts draw in the same cell, since the menu comes back after the unknown
  // key.
  prompt.resize(7);
  // 0.2 s is 4 ticks: the marks change on every fourth tick, and the key replaces the "¿" at once.
  const std::vector<std::pair<std::int64_t, std::string>> expected = {
      {4, "?"}, {8, "¿"}, {12, "?"}, {16, "¿"}, {20, "?"}, {24, "¿"}, {24, "x"}};
  EXPECT_EQ(prompt, expected);
  const auto unknown = r.trace.with_text("Auswahl");
  ASSERT_EQ(unknown.size(), 2u) << "the unknown key asks again";
}

TEST(MainMenu, UnknownKeysAskOnceMoreAndGoBackToTheMenu) {
  // The first key of each script is unknown to the menu and the "y" answers the question that
  // follows. Capitals, a function key and an arrow all take the same way.
  for (const std::string_view keys : {"F y", "J y", "F3 y", "Up y", "x y"}) {
    ProgramRun r;
    ASSERT_EQ(r.run(keys), 0);
    const auto labels = r.trace.with_text("Auswahl");
    ASSERT_EQ(labels.size(), 3u) << keys << ": the menu's label, the question, the menu's label again";
    EXPECT_EQ(labels[1].row, 4);
    EXPECT_EQ(labels[1].column, 52);
    EXPECT_EQ(labels[1].colour, 15) << "in the text colour";
    const auto echo = r.trace.with_text("y");
    // Only the answer is echoed as "y", so its single record must lie at the question and not at
    // the menu's prompt.
    ASSERT_EQ(echo.size(), 1u) << keys;
    EXPECT_EQ(echo[0].row, 4);
    EXPECT_EQ(echo[0].column, 61);
    EXPECT_EQ(r.trace.with_text(" >>>>>                 Voltarikum                 <<<<< ").size(), 2u) << keys;
  }
}

TEST(MainMenu, MenuKeysStartTheirPagesAndTheMenuComesBackAfterwards) {
  std::vector<std::string> started;
  auto page = [&](std::string name) { return [&started, name](Program&) { started.push_back(name); }; };
  MenuTable pages;
  for (const std::string_view key : {"1", "2", "3", "4", "5", "6", "7", "8", "x"})
    pages.push_back({key, page(std::string(key))});
  ProgramRun r(std::move(pages));
  r.run("1 2 3 4 5 6 7 8 x 9 ü");
  EXPECT_EQ(started, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "x"}));
  // The first menu and one after each of the 11 choices (nine pages, "9", "ü").
  EXPECT_EQ(r.trace.with_text(" >>>>>                 Voltarikum                 <<<<< ").size(), 12u);
  EXPECT_EQ(r.trace.with_text("Auswahl").size(), 12u) << "no key fell into the unknown-key question";
}

TEST(MainMenu, ARestartBringsBackFullColour) {
  ProgramRun r(MenuTable{{"5", [](Program&) { throw RestartProgram{}; }}});
  r.run("f s 5", 2);
  EXPECT_EQ(r.background(), (Rgb{170, 170, 170}));
  EXPECT_EQ(r.pixel(5, 5), 1);
  EXPECT_EQ(r.program.colours.text_colour, 15);
}

TEST(MainMenu, AThousandVisitsGrowNeitherTheStackNorTheHeap) {
  std::vector<std::uintptr_t> depths;
  std::vector<std::size_t> heap_in_use;
  depths.reserve(1000);
  heap_in_use.reserve(1000);
  ProgramRun r(MenuTable{{"1", [&](Program&) {
    int here = 0;
    depths.push_back(reinterpret_cast<std::uintptr_t>(&here));
    heap_in_use.push_back(mallinfo2().uordblks);
  }}});
  r.record_trace = false;  // the recording would grow by itself
  r.run("1*1000", 2, 100000);
  ASSERT_EQ(depths.size(), 1000u);
  EXPECT_EQ(*std::min_element(depths.begin(), depths.end()), *std::max_element(depths.begin(), depths.end()));
#ifndef VOLTARIKUM_SANITIZED
  EXPECT_LE(heap_in_use.back(), heap_in_use[10]) << "heap bytes in use after 1000 visits and after 10";
#endif
}

}  // namespace
}  // namespace volt
