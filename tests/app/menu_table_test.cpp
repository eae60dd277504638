// The program's table of menu pages is the one list of its pages: the menu dispatches from it, and the web key
// bar, the key storm and the tour are checked against it, so that a new row cannot be forgotten in one of them.
// The example page shows what docs/ARCHITECTURE.md tells: a page of its own and one row reach it from the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "platform/format/format.h"
#include "shell/main_menu.h"
#include "shell/topic_frame.h"
#include "soak/storm_host.h"
#include "support/program_run.h"
#include "topics/quantities/quantities_choice.h"

namespace volt {
namespace {

using testing::ProgramRun;

std::string read_source_file(std::string_view relative) {
  std::ifstream in(std::string(VOLTARIKUM_SOURCE_DIR) + "/" + std::string(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every key that starts a page from the main menu: the menu's own colour page and the rows of the table.
std::vector<std::string_view> page_keys() {
  std::vector<std::string_view> keys = {colour_page_key};
  for (const MenuEntry& entry : program_pages()) keys.push_back(entry.key);
  return keys;
}

TEST(MenuTable, EveryRowHasAKeyOfItsOwnAndAPage) {
  std::set<std::string_view> seen = {colour_page_key, exit_key, redraw_keys[0], redraw_keys[1]};
  for (const MenuEntry& entry : program_pages()) {
    EXPECT_TRUE(entry.page) << entry.key;
    EXPECT_TRUE(seen.insert(entry.key).second) << "the key " << entry.key << " is taken already";
  }
}

// The letters of the web page's key bar are the characters of its spread strings, [...'0123...', ...'abc...'].
std::set<char> web_key_bar_characters() {
  const std::string page = read_source_file("web/page.js");
  std::set<char> characters;
  const std::regex spread(R"(\.\.\.'([^']*)')");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), spread); it != std::sregex_iterator(); ++it)
    for (const char c : (*it)[1].str()) characters.insert(c);
  return characters;
}

TEST(MenuTable, TheWebKeyBarHasEveryPageKeyAndEveryLetterOfTheQuantitiesChoice) {
  const std::set<char> bar = web_key_bar_characters();
  ASSERT_FALSE(bar.empty()) << "web/page.js has no row of letters";
  std::vector<std::string_view> keys = page_keys();
  for (const MenuEntry& entry : quantities_pages()) keys.push_back(entry.key);
  for (const std::string_view key : keys) {
    ASSERT_EQ(key.size(), 1u) << "a key bar button types one character";
    EXPECT_TRUE(bar.contains(key[0])) << "web/page.js has no button for " << key;
  }
}

TEST(MenuTable, TheKeyStormPressesEveryPageKeyAndAnswersTheMenuWithIt) {
  auto has = [](const auto& presses, std::string_view key) {
    return std::any_of(presses.begin(), presses.end(), [key](const auto& item) {
      const KeyPress press = item;
      return press.scan == 0 && press.code == static_cast<std::uint8_t>(key[0]);
    });
  };
  std::vector<KeyPress> storm_keys;
  for (const testing::storm::Choice& choice : testing::storm::choices)
    if (choice.draw == testing::storm::Draw::fixed) storm_keys.push_back(choice.key);
  for (const std::string_view key : page_keys()) {
    EXPECT_TRUE(has(storm_keys, key)) << "the storm never presses " << key;
    EXPECT_TRUE(has(testing::storm::menu_answers, key)) << "the storm never answers the menu with " << key;
  }
}

TEST(MenuTable, TheTourVisitsEveryRow) {
  MenuTable pages = program_pages();
  std::vector<int> visits(pages.size(), 0);
  for (std::size_t k = 0; k < pages.size(); ++k)
    pages[k].page = [&count = visits[k], page = pages[k].page](Program& program) {
      ++count;
      page(program);
    };
  ProgramRun r(std::move(pages));
  EXPECT_EQ(r.run(read_source_file("bench/tour.keys"), 2, 3600), 0) << "the tour ends at the exit question";
  const MenuTable rows = program_pages();
  for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_GT(visits[k], 0) << "the tour never presses " << rows[k].key;
  const bool colour_page_shown = std::any_of(r.trace.records.begin(), r.trace.records.end(), [](const auto& t) {
    return t.op == "cell" && t.text.starts_with("* Farbdarstellung in vollen Farben");
  });
  EXPECT_TRUE(colour_page_shown) << "the tour never visits the colour page";
}

// A page as small as a page can be: its frame and title, a value that Up raises, Enter back to the menu.
void run_example_page(Program& program) {
  Platform& p = program.platform;
  const ColourRoles& c = program.colours;
  p.set_colour(c.drawing_colour, c.background_colour);
  p.clear_screen();
  draw_topic_frame(program);
  p.draw_text({10, 2}, c.blue_colour, TextFont::heading, ">>>>  Beispielseite  <<<<");
  float value = 0;
  TopicKeys keys(p);
  keys.bind(TrapKey::up, [&value] { value += 1; });
  run_topic_cycle(
      p, [&] { p.draw_text({100, 100}, c.text_colour, TextFont::label, "Wert = " + format_using("##", value)); },
      [](std::string_view) { return CycleStep::next_pass; });
}

TEST(MenuTable, OneMoreRowReachesANewPageFromTheMenu) {
  MenuTable pages = program_pages();
  pages.push_back({"0", run_example_page});
  ProgramRun r(std::move(pages));
  r.run("0 Up Up Enter", 2);
  EXPECT_EQ(r.trace.with_text(">>>>  Beispielseite  <<<<").size(), 1u);
  EXPECT_FALSE(r.trace.with_text("Wert =  2").empty()) << "the page's key operation ran";
  EXPECT_EQ(r.trace.with_text(" >>>>>                 Voltarikum                 <<<<< ").size(), 2u)
      << "the menu before the page and after it";
  EXPECT_EQ(r.trace.with_text("Auswahl").size(), 2u) << "the key was not taken for an unknown one";
}

}  // namespace
}  // namespace volt
