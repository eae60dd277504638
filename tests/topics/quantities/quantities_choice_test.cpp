// The choice of key "3": its keys drawn over the menu, the banner after a page, and Enter straight back.

#include <gtest/gtest.h>

#include "support/program_run.h"
#include "topics/quantities/quantities_choice.h"

namespace volt {
namespace {

using testing::ProgramRun;

TEST(QuantitiesChoice, ShowsTheBannerAndDiscardsWaitingKeysBeforeTheMenu) {
  ProgramRun r(MenuTable{{"3", [](Program& program) {
                            choose_among_quantities_pages(program, {{"a", [](Program& page) {
                                                                        // Keys typed while the page runs are
                                                                        // waiting when it hands back.
                                                                        page.platform.delay(1);
                                                                      }}});
                          }}});
  r.run("3 a", 2);
  const auto sub_keys = r.trace.with_text("= a");
  ASSERT_EQ(sub_keys.size(), 1u);
  EXPECT_EQ(sub_keys[0].x, 350);
  EXPECT_EQ(sub_keys[0].y, 96);
  EXPECT_EQ(sub_keys[0].font, 35);
  const auto echo = r.trace.with_text("a");
  ASSERT_EQ(echo.size(), 1u);
  EXPECT_EQ(echo[0].row, 8);
  EXPECT_EQ(echo[0].column, 51);
  EXPECT_EQ(r.trace.with_text("ein »Ferrantix♪« -Programm").size(), 2u) << "the menu's banner, the sub-menu's";
  EXPECT_EQ(r.trace.with_text(" >>>>>                 Voltarikum                 <<<<< ").size(), 1u)
      << "the sub-menu waits for a key after its banner";
}

TEST(QuantitiesChoice, EnterGoesBackAtOnce) {
  ProgramRun r(MenuTable{{"3", choose_quantities_page}});
  r.run("3 Enter", 2);
  EXPECT_EQ(r.trace.with_text("ein »Ferrantix♪« -Programm").size(), 2u) << "no banner of its own";
  EXPECT_EQ(r.trace.with_text("Auswahl").size(), 2u);
}

TEST(QuantitiesChoice, EachLetterStartsItsPageAndAnyOtherNone) {
  std::vector<std::string> started;
  auto page = [&](std::string name) { return [&started, name](Program&) { started.push_back(name); }; };
  const MenuTable letters = {{"a", page("a")}, {"b", page("b")}, {"c", page("c")}};
  ProgramRun r(MenuTable{{"3", [&](Program& program) { choose_among_quantities_pages(program, letters); }}});
  // The choice drops the keys typed before its banner, so the script waits before the next choice.
  r.run("3 a x 3 b x 3 c x 3 z x 3 A x");
  EXPECT_EQ(started, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(r.trace.with_text("Auswahl").size(), 6u) << "the menu after each choice, no unknown-key question";
}

}  // namespace
}  // namespace volt
