// The states at the edges of what the pages allow, and hostile answers to the program's two line inputs that
// take free text: the second-signal dialog and the exit question. Every drawing must stay made of usable
// numbers (no NaN, no infinity, nothing beyond the int range) and every number display must show a number.

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/format/format.h"
#include "soak/page_watch.h"
#include "topics/quantities/quantities_choice.h"
#include "support/program_run.h"
#include "support/screen_checks.h"
#include "topics/circuits/parallel_page.h"
#include "topics/circuits/series_page.h"
#include "topics/power/power_page.h"
#include "topics/quantities/amplitude_page.h"
#include "topics/quantities/peak_rms_page.h"
#include "topics/reactance/reactance_choice.h"
#include "topics/reactance/rlc_page.h"

namespace volt {
namespace {

using testing::PageWatch;
using testing::ProgramRun;

// The program's own rows, without the generators, which have no values to drive.
MenuTable pages_with_values() {
  MenuTable pages;
  for (const MenuEntry& entry : program_pages())
    if (entry.key != "1" && entry.key != "2") pages.push_back(entry);
  return pages;
}

// The key-script tokens that type the line: its blanks as Space, the rest as text.
std::string typed(std::string_view line) {
  std::string script;
  std::size_t k = 0;
  while (k < line.size()) {
    if (line[k] == ' ') {
      script += " Space";
      ++k;
      continue;
    }
    const std::size_t end = std::min(line.find(' ', k), line.size());
    script += " text:" + std::string(line.substr(k, end - k));
    k = end;
  }
  return script + " Enter";
}

// Hands every trace record to the test's record and to the watch.
class BothTraces final : public TraceSink {
 public:
  BothTraces(TraceSink& a, TraceSink& b) : a_(a), b_(b) {}
  void text(std::int64_t t, int x, int y, int font, int colour, int spacing, std::string_view s) override {
    a_.text(t, x, y, font, colour, spacing, s);
    b_.text(t, x, y, font, colour, spacing, s);
  }
  void cell(std::int64_t t, int row, int column, int colour, std::string_view s) override {
    a_.cell(t, row, column, colour, s);
    b_.cell(t, row, column, colour, s);
  }
  void tone(std::int64_t t, int hz, double ticks) override {
    a_.tone(t, hz, ticks);
    b_.tone(t, hz, ticks);
  }
  void beep(std::int64_t t) override {
    a_.beep(t);
    b_.beep(t);
  }
  void exit(std::int64_t t, RunEnd by) override {
    a_.exit(t, by);
    b_.exit(t, by);
  }

 private:
  TraceSink& a_;
  TraceSink& b_;
};

// A run that counts the unusable numbers of its drawings and checks every text it draws.
struct WatchedRun {
  explicit WatchedRun(std::string_view keys) {
    run.record_trace = false;
    run.platform->set_trace(&both);
    const std::uint64_t before = unusable_drawing_numbers();
    status = run.run(keys, 2);
    unusable = unusable_drawing_numbers() - before;
  }
  void expect_clean(std::string_view what) const {
    EXPECT_EQ(status, 0) << what << ": the run did not end normally";
    EXPECT_EQ(unusable, 0u) << what << ": an unusable number reached a drawing";
    EXPECT_EQ(watch.non_finite_texts(), 0u) << what << ": " << watch.first_non_finite_text();
  }
  std::uint64_t count(std::string_view mark) const {
    for (const auto& [name, n] : watch.counts())
      if (name == mark) return n;
    return 0;
  }

  ProgramRun run{pages_with_values()};
  PageWatch watch;
  BothTraces both{run.trace, watch};
  int status = 0;
  std::uint64_t unusable = 0;
};

const std::vector<std::string> hostile_lines = {
    std::string(10'000, '7'), "1e39", "-1e39", "nan", "inf", "1e-45", "-0", "     ", "abc", "12abc", "++5",
    "\"50\"", "\"", "'9'", "5,5", ",", "-400", "3.4e38",
};

// --- the second-signal dialog ----------------------------------------------------------------------------------

// The dialog's four answers, one of them hostile.
std::string second_signal_keys(const std::vector<std::string>& answers) {
  std::string keys = "3 a F10";
  for (const std::string& answer : answers) keys += typed(answer);
  return keys + "";
}

TEST(SoakHostileInput, SecondSignalDialogClampsAmplitudesAndDrawsOnlyUsableNumbers) {
  const std::vector<std::string> normal = {"50", "45", "50", "0"};
  for (const std::string& line : hostile_lines) {
    for (std::size_t slot = 0; slot < normal.size(); ++slot) {
      std::vector<std::string> answers = normal;
      answers[slot] = line;
      const double number = leading_number(line);
      const bool amplitude = slot == 0 || slot == 2;
      // A zero amplitude leaves the dialog (U2 for the menu, I2 for the dialog's start), and the script stops
      // there: a key typed while the menu blinks would wait in the keyboard for good.
      const bool leaves = amplitude && number == 0;
      if (leaves) answers.resize(slot + 1);
      const std::string what = "answer " + std::to_string(slot + 1) + " = " + line.substr(0, 12);
      WatchedRun r(second_signal_keys(answers));
      r.expect_clean(what);
      if (leaves) continue;
      EXPECT_EQ(r.count("second signal drawn (3 a F10 ...)"), 1u) << what;
      if (!amplitude) continue;
      const double shown = std::min(std::max(number, -100.0), 100.0);
      if (slot == 0) EXPECT_EQ(testing::last_text_at(r.run.trace, 30, 435), "U2=" + format_using("###", shown) + "V");
      else EXPECT_EQ(testing::last_text_at(r.run.trace, 125, 435), "I2=" + format_using("###", shown) + "mA");
    }
  }
}

// --- the exit question -----------------------------------------------------------------------------------------

TEST(SoakHostileInput, ExitQuestionEndsOnlyForAnEmptyAnswerOrJ) {
  std::vector<std::string> answers = hostile_lines;
  for (const char* ending : {"", "j", "  j", "j,weiter", "\"j\""}) answers.emplace_back(ending);
  for (const std::string& answer : answers) {
    WatchedRun r("Enter" + typed(answer) + "");
    r.expect_clean(answer.substr(0, 12));
    const std::string field = first_field(answer);
    const bool ends = field.empty() || field == "j";
    EXPECT_EQ(r.count("main menu"), ends ? 1u : 2u) << "answer " << answer.substr(0, 12);
  }
}

// --- the edges of the value ranges -----------------------------------------------------------------------------

// A value a page changes with two keys, and how many presses take it across its whole range.
struct Axis {
  std::string_view down;
  std::string_view up;
  int presses;
};

// Takes every value to its lower end, then visits every corner of the ranges one change at a time (a Gray
// code), each change going across the whole range.
std::string corner_walk(const std::vector<Axis>& axes) {
  std::string keys;
  auto swing = [&keys](std::string_view key, int presses) {
    keys.append(" ").append(key).append("*").append(std::to_string(presses));
  };
  for (const Axis& a : axes) swing(a.down, a.presses);
  unsigned at_top = 0;
  for (unsigned step = 1; step < (1u << axes.size()); ++step) {
    const auto flipped = static_cast<unsigned>(std::countr_zero(step));
    const Axis& a = axes[flipped];
    swing((at_top >> flipped & 1u) != 0 ? a.down : a.up, a.presses);
    at_top ^= 1u << flipped;
  }
  return keys;
}

struct EdgeCase {
  std::string_view name;
  std::string_view page_keys;
  std::vector<Axis> axes;
};

TEST(SoakEdgeStates, EveryCornerOfTheValueRangesDrawsUsableNumbers) {
  const Axis voltage{"Down", "Up", 160};
  const Axis circuit_frequency{"Left", "Right", 200};
  const Axis resistance{"F3", "F4", 160};
  const Axis inductance{"F5", "F6", 90};
  const Axis capacitance{"F7", "F8", 90};
  const Axis phase{"Left", "Right", 120};
  const Axis page_frequency{"F5", "F6", 200};
  const std::vector<EdgeCase> cases = {
      {"series R-L", "6 1", {voltage, circuit_frequency, resistance, inductance}},
      {"series R-C", "6 2", {voltage, circuit_frequency, resistance, capacitance}},
      {"parallel R-L", "7 1", {voltage, circuit_frequency, resistance, inductance}},
      {"parallel R-C", "7 2", {voltage, circuit_frequency, resistance, capacitance}},
      {"XL", "5 a", {{"Down", "Up", 120}, {"Left", "Right", 250}, inductance}},
      {"Xc", "5 b", {{"Down", "Up", 120}, {"Left", "Right", 250}, capacitance}},
      {"series L-C", "5 c", {{"Down", "Up", 300}, inductance, capacitance}},
      {"series L-C cursor", "5 c", {{"Left", "Right", 1100}, inductance, capacitance}},
      {"R, L and C", "4", {{"Down", "Up", 200}, page_frequency, phase}},
      {"amplitude and frequency", "3 a", {{"Down", "Up", 200}, page_frequency, phase}},
      {"peak and rms", "3 b", {{"Down", "Up", 200}, {"Left", "Right", 400}}},
      {"power", "8", {{"Down", "Up", 200}, page_frequency, phase}},
  };
  for (const EdgeCase& c : cases) {
    for (const std::string_view signal : {"u", "i"}) {
      WatchedRun r(std::string(c.page_keys) + " " + std::string(signal) + corner_walk(c.axes) + " Enter");
      r.expect_clean(std::string(c.name) + " with " + std::string(signal));
    }
  }
}

}  // namespace
}  // namespace volt
