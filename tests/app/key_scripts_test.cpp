// Key scripts written as a person types, with no pause between the keys: every press reaches the page it was
// meant for, and the run ends by itself.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.h"
#include "support/program_run.h"
#include "topics/generation/generator_pages.h"

namespace volt {
namespace {

using testing::ProgramRun;
using testing::TraceRecord;

// The last text drawn that begins with `prefix` must be `text`.
struct Shown {
  std::string_view prefix;
  std::string_view text;
};

struct ScriptCase {
  std::string_view keys;
  std::vector<Shown> shown;
  // How many texts begin with this: drawn at a page's entry and again each pass, they count the presses that acted.
  std::string_view counted = {};
  std::size_t count = 0;
  std::optional<Rgb> background = {};
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << '"' << c.keys << '"'; }

constexpr Rgb white{255, 255, 255};
constexpr Rgb black{0, 0, 0};

const ScriptCase script_cases[] = {
    // Each page entered and changed at once.
    {"8 Right*5", {{"phi(U)=", "phi(U)= 55°"}}, "phi(U)=", 6},
    {"3 a Right", {{"phi(U1)=", "phi(U1)= 89°"}}},
    {"3 b Right", {{"u(t) =", "u(t) =  71.9V"}}},
    {"3 c Right", {}, "U", 3},
    {"4 Right", {}, "T∙3/4", 3},
    {"5 a Right", {{"= 2∙π∙", "= 2∙π∙1.01kHz∙ 157.6mH = 1.00kΩ"}}},
    {"5 b Right", {{"   2∙π∙", "   2∙π∙1.01kHz∙ 157.6nF"}}},
    {"5 c Right", {}, "XL", 11},
    {"6 Up", {{"Uges=", "Uges= 101V"}}},
    {"7 Right", {{"f =", "f = 1.01kHz;"}}},
    {"f s 8", {{"phi(U)=", "phi(U)= 60°"}}, {}, 0, white},
    {"f w 6", {{"Uges=", "Uges= 100V"}}, {}, 0, black},
    // From one page through the menu to the next.
    {"3 a Down*10 Enter 4 Right", {{"U1=", "U1= 88V"}}, "T∙3/4", 3},
    {"F1 x 5 b Left", {{"   2∙π∙", "   2∙π∙0.99kHz∙ 160.8nF"}}},
    {"F2 x 3 b Left", {{"u(t) =", "u(t) =  69.5V"}}},
    // Dialogs and frozen pictures answered and left at once.
    {"5 c F12 x", {{"ein »Ferrantix", "ein »Ferrantix♪« -Programm"}}, "XL", 11},
    {"8 F12 x Right", {{"phi(U)=", "phi(U)= 59°"}}},
    {"3 a F10 text:80 Enter text:45 Enter text:60 Enter text:30 Enter Up",
     {{"U2=", "U2= 80V"}, {"phi(U2)=", "phi(U2)= 45°"}, {"I2=", "I2= 60mA"}, {"phi(i2)=", "phi(i2)= 30°"}}},
    {"3 a F10 Enter 8 Left", {{"phi(U)=", "phi(U)= 61°"}}},
    {"3 a F10 F10 F10 Enter 8 Left", {{"phi(U)=", "phi(U)= 61°"}}, "Geben Sie ein:", 1},  // F10 within its dialog
    {"6 F10 Enter 2 F7*3", {{"C =", "C =  90nF"}, {"phi=", "phi=-60.5°"}}},
    {"7 F10 x 1 Right", {{"f =", "f = 1.01kHz;"}}},
    // The exit question answered "no" at once.
    {"Enter n Enter 6 Up", {{"Uges=", "Uges= 101V"}}},
};

class KeyScripts : public ::testing::TestWithParam<ScriptCase> {};

std::vector<std::string> texts_beginning(const ProgramRun& r, std::string_view prefix) {
  std::vector<std::string> found;
  for (const TraceRecord& rec : r.trace.records)
    if ((rec.op == "text" || rec.op == "cell") && rec.text.starts_with(prefix)) found.push_back(rec.text);
  return found;
}

TEST_P(KeyScripts, ReachTheirPageWithoutPausesAndSettle) {
  const ScriptCase& c = GetParam();
  ProgramRun r(program_pages());
  EXPECT_EQ(r.run(c.keys), 0) << "never the time limit";
  EXPECT_EQ(r.trace.records.back().text, "settle");
  for (const Shown& s : c.shown) {
    const auto texts = texts_beginning(r, s.prefix);
    EXPECT_EQ(texts.empty() ? "" : texts.back(), s.text);
  }
  if (!c.counted.empty()) {
    EXPECT_EQ(texts_beginning(r, c.counted).size(), c.count) << c.counted;
  }
  if (c.background) {
    EXPECT_EQ(r.background(), *c.background);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KeyScripts, ::testing::ValuesIn(script_cases));

TEST(KeyScriptGenerators, SpeedKeysActDuringTheRunAndAnswersWaitForTheQuestion) {
  ProgramRun faster(program_pages());
  EXPECT_EQ(faster.run("1 Right Right", 30), 0);
  // The first point keeps its two ticks at 0.1 s, the 360 after it take one each at 0.06 s.
  EXPECT_EQ(testing::run_lengths(faster.trace), (std::vector<std::int64_t>{2 + 360}));

  ProgramRun onwards(program_pages());
  EXPECT_EQ(onwards.run("1 n x 2"), 0);
  EXPECT_EQ(testing::run_lengths(onwards.trace), (std::vector<std::int64_t>{722})) << "the first run played out";
  EXPECT_EQ(onwards.trace.with_text("nochmals n/j").size(), 1u) << "answered once, not repeated";
  EXPECT_EQ(testing::run_start_ticks(onwards.trace).size(), 2u) << "the three-phase page runs";
  EXPECT_EQ(onwards.trace.with_text("Auswahl").size(), 2u) << "the menu came back once, for the \"2\"";
}

// The settle time counts from the answer to the last press, so no settle at all still shows that answer.
TEST(KeyScriptRuns, SettleCountsFromTheAnswerToTheLastPress) {
  struct Case {
    std::string_view keys;
    std::string_view page_text;
  };
  for (const Case& c : {Case{"f", "* Farbdarstellung in vollen Farben"}, Case{"3", "= c"}, Case{"5", "XL+Xc/Berechnungen = c"},
                        Case{"8", "S = U * I ="}}) {
    ProgramRun r(program_pages());
    EXPECT_EQ(r.run(c.keys, 0), 0) << c.keys;
    EXPECT_EQ(r.trace.records.back().text, "settle") << c.keys;
    EXPECT_FALSE(texts_beginning(r, c.page_text).empty()) << c.keys << " shows its page";
  }
}

// How a run ended, as its trace's last record tells.
TEST(KeyScriptRuns, TheTraceSaysHowTheRunEnded) {
  struct Case {
    std::string_view keys;
    double settle_seconds;
    double time_limit_seconds;
    int status;
    std::string_view by;
  };
  for (const Case& c : {Case{"Enter Enter", 2, 600, 0, "program"}, Case{"Enter j Enter", 2, 600, 0, "program"},
                        Case{"8 Right", 2, 600, 0, "settle"}, Case{"1", 60, 5, 3, "time-limit"}}) {
    ProgramRun r(program_pages());
    EXPECT_EQ(r.run(c.keys, c.settle_seconds, c.time_limit_seconds), c.status) << c.keys;
    ASSERT_EQ(r.trace.records.back().op, "exit") << c.keys;
    EXPECT_EQ(r.trace.records.back().text, c.by) << c.keys;
  }
  ProgramRun closed(program_pages());
  closed.host.quit_at(3'000'000);
  EXPECT_EQ(closed.run("3 a Right", 10), 0);
  EXPECT_EQ(closed.trace.records.back().text, "quit");
  EXPECT_EQ(closed.host.time_us(), 3'000'000) << "closed before the script settled";
}

}  // namespace
}  // namespace volt
