// What the topic pages share: the F12 freeze, the topic cycle and the key bindings, shown on small pages of the
// test's own.

#include <gtest/gtest.h>

#include "platform/format/format.h"
#include "shell/topic_frame.h"
#include "support/program_run.h"

namespace volt {
namespace {

using testing::ProgramRun;

// A page with one value: Right raises it, F12 freezes the page, Enter leaves.
struct CounterPage {
  int value = 0;
  int passes = 0;
  std::vector<std::string> keys_read;

  void operator()(Program& program) {
    Platform& p = program.platform;
    TopicKeys keys(p);
    keys.bind(TrapKey::right, [this] { ++value; });
    keys.bind(TrapKey::f12, [&program] { freeze_for_print(program); });
    p.set_colour(program.colours.drawing_colour, program.colours.background_colour);
    p.clear_screen();
    p.draw_text({10, 466}, program.colours.legend_colour, TextFont::heading, "legend");
    run_topic_cycle(
        p,
        [&] {
          ++passes;
          p.draw_text({100, 100}, program.colours.drawing_colour, TextFont::body, "value " + std::to_string(value));
        },
        [&](std::string_view key) {
          keys_read.emplace_back(key);
          return CycleStep::next_pass;
        });
  }
};

TEST(FreezeForPrint, HidesTheLegendPlaysItsTuneAndHandsTheNextKeyToThePage) {
  CounterPage page;
  ProgramRun r(MenuTable{{"1", std::ref(page)}});
  // A key typed while the menu still blinks would wait in the keyboard, so the script waits for the page.
  r.run("1 F12 Right x", 2);
  EXPECT_EQ(r.trace.tones_hz(), (std::vector<int>{523, 784, 523, 659}));
  EXPECT_EQ(page.value, 1) << "the arrow's operation ran while the page was frozen";
  // The freeze runs inside the page's wait for a key, and the key that ends it ends that wait too.
  EXPECT_EQ(page.keys_read, (std::vector<std::string>{"x"}));
  ASSERT_FALSE(r.trace.with_text("value 1").empty()) << "the page was drawn again with the new value";
  EXPECT_EQ(r.trace.with_text("ein »Ferrantix♪« -Programm").size(), 2u);
  // The banner stays in the bottom bar: the page does not draw its legend again.
  EXPECT_EQ(r.trace.with_text("legend").size(), 1u);
  EXPECT_EQ(r.pixel(5, 470), 7) << "the legend's place is filled with the page's colour";
}

TEST(FreezeForPrint, EnterAfterF12LeavesThePageAtOnce) {
  CounterPage page;
  ProgramRun r(MenuTable{{"1", std::ref(page)}});
  r.run("1 F12 Enter", 2);
  EXPECT_EQ(r.trace.with_text(" >>>>>                 Voltarikum                 <<<<< ").size(), 2u);
  EXPECT_TRUE(page.keys_read.empty());
}

TEST(TopicCycle, TypedKeysTakeOnePassEachAndTheMenuDisarmsTheTopicKeys) {
  CounterPage page;
  ProgramRun r(MenuTable{{"1", std::ref(page)}});
  r.run("1 Right Right a Enter Right", 2);
  EXPECT_EQ(page.value, 2) << "the last Right comes after the page: the menu has disarmed it";
  EXPECT_EQ(page.keys_read, (std::vector<std::string>{"", "", "a"}));
  EXPECT_EQ(page.passes, 4);
  EXPECT_EQ(r.trace.with_text("Auswahl").size(), 3u) << "the last Right falls into the menu's unknown-key question";
}

TEST(TopicKeys, TheOperationsGoWithTheTopic) {
  testing::TestHost host;
  Platform p(host);
  int runs = 0;
  {
    TopicKeys keys(p);
    keys.bind(TrapKey::f5, [&] { ++runs; });
  }
  host.press_at(0, testing::f_key(5));
  p.set_time_limit_seconds(1);
  p.delay(0.1);
  EXPECT_EQ(runs, 0) << "armed still, but with nothing to run";
  EXPECT_TRUE(p.read_key().empty()) << "an armed key never reaches the keyboard";
}

// The run ends (it has settled) inside the first F12's freeze while the second F12 is pending: letting go of the
// page's keys on the way out must not serve that press, which would wait again inside a destructor.
TEST(TopicKeys, APageLeftByTheEndOfTheRunDoesNotServeAPendingKey) {
  CounterPage page;
  ProgramRun r(MenuTable{{"1", std::ref(page)}});
  EXPECT_EQ(r.run("1 F12 F12", 1), 0);
}

TEST(SignalSelection, SelectingCopiesTheSignalsValuesToTheWorkingOnes) {
  SignalSelection s{.selected_signal = SignalSelection::current, .voltage_amplitude = 80, .voltage_phase = 30,
                    .current_amplitude = 50, .current_phase = -60};
  select_voltage(s);
  EXPECT_EQ(s.selected_signal, SignalSelection::voltage);
  EXPECT_EQ(s.working_amplitude, 80);
  EXPECT_EQ(s.working_phase, 30);
  select_current(s);
  EXPECT_EQ(s.selected_signal, SignalSelection::current);
  EXPECT_EQ(s.working_amplitude, 50);
  EXPECT_EQ(s.working_phase, -60);
}

}  // namespace
}  // namespace volt
