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

// A person's presses at their times, and the script of the presses the program took: played, it ends at the picture
// the person's run ended at, though the person typed keys the program dropped or read where it ignores them. Each
// ends on a page without a blinking prompt, whose picture does not depend on when the run stops.
TEST(KeyScriptRuns, ThePressesTheProgramTookReplayToThePictureShown) {
  constexpr std::int64_t ms = 1000;
  struct Press {
    std::int64_t at_ms;
    KeyPress key;
  };
  struct Case {
    const char* what;
    std::vector<Press> presses;
    std::string_view taken;
  };
  const KeyPress right{0, 77}, left{0, 75}, f1{0, 59};
  auto key = [](char c) { return KeyPress{static_cast<std::uint8_t>(c), 0}; };
  const std::vector<Case> cases = {
      {"a Right while the menu still answers the \"8\" waits unread", {{100, key('8')}, {400, right}}, "8"},
      {"that Right is dropped at the next key, which the page reads",
       {{100, key('8')}, {400, right}, {3000, key('u')}, {5000, key('i')}}, "8 u i"},
      {"a help page closes at a key, and the menu reads the next one",
       {{100, f1}, {1000, key('a')}, {1010, key('8')}}, "F1 a 8"},
      {"a generator's speed keys typed while the menu still answers, its answer typed early",
       {{100, key('1')}, {400, right}, {450, right}, {2000, key('j')}, {2500, left}, {3000, key('n')}},
       "1 Left j n"},
      {"a generator's run made fast, its answer typed early, the next run slower",
       {{100, key('1')}, {400, right}, {2000, right}, {2050, right}, {2100, right}, {2150, right}, {2200, right},
        {2250, right}, {2550, key('j')}, {2850, left}, {3150, key('n')}},
       "1 Right*6 Left j n"},
      {"the key that closes a generator's page, not the one typed with it",
       {{100, key('1')}, {1000, key('n')}, {60000, key('x')}, {60000, key('y')}, {62000, key('8')}}, "1 n x 8"},
      {"a generator's run with its answer typed early",
       {{100, key('1')}, {2000, right}, {3000, right}, {5000, key('j')}, {6000, left}, {8000, key('n')}},
       "1 Right*2 Left j n"},
  };
  for (const Case& c : cases) {
    ProgramRun live(program_pages());
    live.host.keep_taken = true;
    // As in a window or the page: the fastest runs keep each picture for a display frame.
    live.host.display_frame = 16667;
    for (const Press& p : c.presses) live.host.press_at(p.at_ms * ms, p.key);
    live.run("", 120);
    const std::string script = script_of(live.host.taken);
    EXPECT_EQ(script, c.taken) << c.what;
    ProgramRun replay(program_pages());
    replay.host.display_frame = 16667;
    replay.run(script, 120);
    EXPECT_TRUE(live.platform->canvas().pixels() == replay.platform->canvas().pixels()) << c.what;
  }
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
