#include "shell/prompts.h"

namespace volt {

namespace {
void run(const std::function<void()>& step) {
  if (step) step();
}
}  // namespace

std::string read_key_blinking(Platform& p, const BlinkSteps& steps) {
  for (;;) {
    std::string key = p.read_key();
    // Once a key is read, the cycle only finishes before the prompt answers it.
    auto half_cycle = [&] {
      if (key.empty()) {
        p.delay(blink_half_cycle_seconds);
      } else {
        p.delay_answering(blink_half_cycle_seconds);
      }
    };
    run(steps.before_first_wait);
    half_cycle();
    run(steps.after_first_wait);
    half_cycle();
    run(steps.after_second_wait);
    if (!key.empty()) return key;
  }
}

void print_at(Platform& p, int row, int column, std::string_view text) {
  p.locate(row, column);
  p.print_text(text);
}

std::string read_key_with_question_marks(Platform& p, int row, int column) {
  return read_key_blinking(p, {.before_first_wait = {},
                               .after_first_wait = [&] { print_at(p, row, column, "?"); },
                               .after_second_wait = [&] { print_at(p, row, column, "¿"); }});
}

std::string read_next_key(Platform& p) {
  for (;;) {
    std::string key = p.read_key();
    if (!key.empty()) return key;
    // Sleeps until the next press instead of polling the keyboard.
    p.wait_for_key();
  }
}

}  // namespace volt
