// The reactance choice of menu key "5": its keys, its prompt and the restart on any other key.

#include <gtest/gtest.h>

#include "topics/reactance/reactance_page_run.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::reactance_pages;

// The menu's title is traced at each drawing of the menu, so counting it tells how often the menu
// came up: 1 while the choice or a page is first open, 2 after a return.
constexpr std::string_view menu_title = " >>>>>                 Voltarikum                 <<<<< ";

TEST(ReactanceChoice, KeysChooseExactlyAndCaseSensitively) {
  // The last key is given with its length because it starts with a NUL: built from the literal
  // alone, the view would end there and be empty, which is a different key.
  const std::pair<std::string_view, ReactanceChoice> cases[] = {
      {"a", ReactanceChoice::xl_page},      {"b", ReactanceChoice::xc_page},
      {"c", ReactanceChoice::series_lc_page}, {"\r", ReactanceChoice::main_menu},
      {"A", ReactanceChoice::restart},      {"d", ReactanceChoice::restart},
      {std::string_view("\0?", 2), ReactanceChoice::restart},
  };
  for (const auto& [key, choice] : cases) EXPECT_EQ(reactance_choice(key), choice) << key;
}

TEST(ReactanceChoice, ShowsItsKeysOverTheMenuAndBlinksTheQuestionMarks) {
  ProgramRun r(reactance_pages());
  r.run("5", 3);
  testing::expect_texts(r, {{60, 168, "XL = a"}, {120, 168, "Xc = b"}, {180, 168, "XL+Xc/Berechnungen = c"}});
  EXPECT_EQ(r.trace.with_text(menu_title).size(), 1u) << "the menu stays on screen";
  std::vector<testing::TraceRecord> marks;
  for (const auto& rec : r.trace.records) {
    if (rec.op == "text" && rec.x == 350 && rec.y == 167) marks.push_back(rec);
  }
  // The loop below would pass with no marks at all; four of them show each sign twice.
  ASSERT_GE(marks.size(), 4u);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].text, i % 2 == 0 ? "?" : "¿") << i;
    EXPECT_EQ(marks[i].font, 31);
    EXPECT_EQ(marks[i].colour, r.program.colours.highlight_colour);
    if (i > 0) {
      // Four ticks for 0.2 s make one tick 50 ms.
      EXPECT_EQ(marks[i].tick - marks[i - 1].tick, 4) << "0.2 s apart";
    }
  }
}

// The colour page's "s" chooses black on white first, which only a restart undoes.
TEST(ReactanceChoice, AnyOtherKeyRestartsTheProgramOnceOneMoreKeyIsPressed) {
  // The menu count cannot tell a return from a restart, since both reach 3: at the start, after
  // the colour page and after the choice. The background decides: white while the chosen scheme is
  // kept, grey once the restart has brought the start colours back.
  struct Case {
    std::string_view keys;
    Rgb background;
    std::size_t menus;
  };
  const Rgb white{255, 255, 255}, grey{170, 170, 170};
  const Case cases[] = {
      {"f s 5 Enter", white, 3},       // back to the menu, the scheme kept
      {"f s 5 x", white, 2},           // waiting for one more key
      {"f s 5 x y", grey, 3},   // restarted in full colour
      {"f s 5 A F5", grey, 3},  // upper case is no choice; any key ends the wait
  };
  for (const Case& c : cases) {
    ProgramRun r(reactance_pages());
    r.run(c.keys);
    EXPECT_EQ(r.background(), c.background) << c.keys;
    EXPECT_EQ(r.trace.with_text(menu_title).size(), c.menus) << c.keys;
  }
}

TEST(ReactanceChoice, EchoesTheKeyBeforeRestarting) {
  ProgramRun r(reactance_pages());
  // No key follows the x, so the program is still waiting to restart and the echo remains the last
  // text at the question mark's place.
  r.run("5 x");
  EXPECT_EQ(testing::last_text_at(r.trace, 350, 167), "x");
}

TEST(ReactanceChoice, KeysABAndCStartTheirPagesAndEnterThereLeadsBackToTheMenu) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a", ">>>>  Der induktive Blindwiderstand XL  - Entstehung - Abhängigkeiten - Frequenzgang  <<<<"},
      {"b", ">>>>  Der kapazitive Blindwiderstand Xc  - Entstehung - Abhängigkeiten - Frequenzgang  <<<<"},
      {"c", ">>>>   Die Reihenschaltung eines induktiven und eines kapazitiven Blindwiderstandes   <<<<"},
  };
  for (const auto& [key, title] : cases) {
    ProgramRun r(reactance_pages());
    r.run("5 " + std::string(key) + " Enter");
    const auto titles = r.trace.with_text(title);
    // Ends the test if the title is missing, because titles[0] below needs an element.
    ASSERT_EQ(titles.size(), 1u) << key;
    EXPECT_EQ(titles[0].x, 10);
    EXPECT_EQ(titles[0].y, 2);
    EXPECT_EQ(titles[0].font, 31);
    EXPECT_EQ(titles[0].colour, r.program.colours.blue_colour);
    EXPECT_EQ(r.trace.with_text(menu_title).size(), 2u) << key;
  }
}

}  // namespace
}  // namespace volt
