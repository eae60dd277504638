/*
 * Holds the editing and control flow shared by the topic pages. Selecting a signal loads its
 * values into the working copy, key steps change that copy, and the store functions write it back
 * to whichever signal is selected. TopicKeys ties key operations to a topic's lifetime, while
 * run_topic_cycle alternates drawing and key handling until a key ends it.
 */
#include "shell/topic_frame.h"

#include "platform/text/cp437.h"
#include "shell/main_menu.h"
#include "shell/notes.h"
#include "shell/prompts.h"

namespace volt {

void select_voltage(SignalSelection& s) {
  s.working_amplitude = s.voltage_amplitude;
  s.working_phase = s.voltage_phase;
  s.selected_signal = SignalSelection::voltage;
}

void select_current(SignalSelection& s) {
  s.working_amplitude = s.current_amplitude;
  s.working_phase = s.current_phase;
  s.selected_signal = SignalSelection::current;
}

void store_working_amplitude(SignalSelection& s) {
  (s.selected_signal == SignalSelection::voltage ? s.voltage_amplitude : s.current_amplitude) = s.working_amplitude;
}

void store_working_phase(SignalSelection& s) {
  (s.selected_signal == SignalSelection::voltage ? s.voltage_phase : s.current_phase) = s.working_phase;
}

void freeze_for_print(Program& program) {
  Platform& p = program.platform;
  // Stops at x = 553, so the version stamp from x = 555 stays beside the banner.
  p.fill_box({1, 464}, {553, 478}, program.colours.background_colour);
  draw_banner(program);
  play_tune(p, freeze_tune);
  p.wait_until_key_waiting();
}

void draw_topic_frame(Program& program) {
  Platform& p = program.platform;
  const int colour = program.colours.text_colour;
  p.draw_box({0, 0}, {639, 479}, colour);
  p.draw_line({0, 16}, {639, 16}, colour);
  p.draw_line({0, 463}, {639, 463}, colour);
}

TopicKeys::~TopicKeys() {
  for (const TrapKey key : bound_) platform_.forget_key_operation(key);
}

void TopicKeys::bind(TrapKey key, std::function<void()> operation) {
  // The operation is bound before the key is armed, so an armed key already has something to run.
  platform_.bind_key(key, std::move(operation));
  platform_.key_trap_on(key);
  bound_.push_back(key);
}

void run_topic_cycle(Platform& p, const std::function<void()>& draw_changing_parts,
                     const std::function<CycleStep(std::string_view key)>& on_key) {
  for (;;) {
    draw_changing_parts();
    p.wait_for_key();
    const std::string key = p.read_key();
    if (key == "\r") return;
    if (on_key(key) == CycleStep::leave) return;
  }
}

}  // namespace volt
