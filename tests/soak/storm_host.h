#pragma once
// A host that types like a class of students: whenever the program looks at its input, the next random press
// is there once its moment has come. Presses come in storms a few milliseconds apart, at typing pace and after
// pauses of seconds, drawn from every key the program knows and from arbitrary bytes; when a page asks for
// something (told by the page watch), the next presses mostly answer it, often with hostile input. The clock is
// virtual, as in the headless host, and runs on to the next press whenever the program sleeps.
//
// While it hands out presses the host also watches the run: how deep the stack is when the program polls, and
// how much heap is in use, in the first and the last tenth of the presses.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

#include "platform/host.h"
#include "platform/keys/keyboard.h"
#include "soak/page_watch.h"

#if defined(VOLTARIKUM_SANITIZED)
// The sanitizers' allocator tells what it holds; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace volt::testing {

// Heap bytes the program holds now.
inline std::size_t heap_in_use() {
#if defined(VOLTARIKUM_SANITIZED)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The largest heap and stack seen in one stretch of the run.
struct UsagePeak {
  std::size_t heap_bytes = 0;
  std::size_t stack_bytes = 0;
};

namespace storm {

// Every key the program knows, the keys around them, and arbitrary presses whose code is drawn anew.
enum class Draw { fixed, any_byte, control_code, any_extended };
struct Choice {
  int weight;
  KeyPress key;
  Draw draw = Draw::fixed;
};
constexpr KeyPress ordinary(std::uint8_t code) { return {code, 0}; }
constexpr KeyPress extended(std::uint8_t scan_code) { return {0, scan_code}; }
inline constexpr auto choices = std::to_array<Choice>({
    // The function keys and the arrows: the pages' key traps.
    {25, extended(59)}, {25, extended(60)}, {25, extended(61)}, {25, extended(62)}, {25, extended(63)},
    {25, extended(64)}, {25, extended(65)}, {25, extended(66)}, {25, extended(67)}, {25, extended(68)},
    {25, extended(scan::f11)}, {25, extended(scan::f12)}, {25, extended(scan::up)}, {25, extended(scan::down)},
    {25, extended(scan::left)}, {25, extended(scan::right)},
    // Enter: a choice, an answer, the way back to the menu.
    {60, ordinary(key_code::enter)},
    // The menu keys, the page letters and the digits of typed numbers.
    {15, ordinary('1')}, {15, ordinary('2')}, {15, ordinary('3')}, {15, ordinary('4')}, {15, ordinary('5')},
    {15, ordinary('6')}, {15, ordinary('7')}, {15, ordinary('8')}, {12, ordinary('9')}, {12, ordinary('0')},
    {15, ordinary('f')}, {20, ordinary('a')}, {15, ordinary('b')}, {15, ordinary('c')}, {12, ordinary('u')},
    {12, ordinary('i')}, {8, ordinary('e')}, {12, ordinary('j')}, {8, ordinary('n')}, {4, ordinary('J')},
    {6, ordinary('s')}, {6, ordinary('w')}, {4, ordinary('x')},
    // Other named keys.
    {5, ordinary(key_code::escape)}, {6, ordinary(key_code::backspace)}, {4, ordinary(key_code::tab)},
    {5, ordinary(key_code::space)}, {3, extended(scan::home)}, {3, extended(scan::end)},
    {3, extended(scan::page_up)}, {3, extended(scan::page_down)}, {3, extended(scan::insert)},
    {3, extended(scan::del)},
    // What a number or an answer can hold beside digits, and what it should not.
    {4, ordinary('%')}, {4, ordinary('"')}, {3, ordinary('\'')}, {4, ordinary(',')}, {4, ordinary('.')},
    {4, ordinary('-')}, {3, ordinary('+')}, {3, ordinary('E')},
    // Umlauts and sharp s as the keyboard gives them, in code page 437.
    {2, ordinary(0x84)}, {2, ordinary(0x94)}, {3, ordinary(0x81)}, {2, ordinary(0x8E)}, {2, ordinary(0x99)},
    {2, ordinary(0x9A)}, {2, ordinary(0xE1)},
    {50, {}, Draw::any_byte}, {30, {}, Draw::control_code}, {30, {}, Draw::any_extended},
});

// What a student answers when a page asks for something, most of the time: a menu key, a page letter, or a
// typed line, many of them hostile. A typed line is followed by Enter.
// "3" and "5" lead on to a choice of three pages, so they come up three times as often.
inline constexpr auto menu_answers = std::to_array<KeyPress>({
    ordinary('1'), ordinary('2'), ordinary('3'), ordinary('3'), ordinary('3'), ordinary('4'), ordinary('5'),
    ordinary('5'), ordinary('5'), ordinary('6'), ordinary('7'), ordinary('8'), ordinary('f'), ordinary('9'),
    ordinary(0x81), ordinary('x'), ordinary(key_code::enter), extended(scan::f1), extended(59 + 1),
});
// The letters of the two page choices come up three times as often as the answers to the repeat question.
inline constexpr auto page_letters = std::to_array<KeyPress>({
    ordinary('a'), ordinary('b'), ordinary('c'), ordinary('a'), ordinary('b'), ordinary('c'), ordinary('a'),
    ordinary('b'), ordinary('c'), ordinary('j'), ordinary('n'), ordinary('x'), ordinary(key_code::enter),
});
// A line typed `repeats` times over.
struct TypedLine {
  std::string_view text;
  int repeats = 1;
};
inline constexpr auto number_lines = std::to_array<TypedLine>({
    {"50"}, {"150"}, {"100"}, {"1"}, {"0"}, {""}, {"7.5"}, {"-40"}, {"90"}, {"360"}, {"720"}, {"-725"},
    {"1e39"}, {"-1e39"}, {"3.4e38"}, {"1e30"}, {"nan"}, {"inf"}, {"-inf"}, {"1e-45"}, {"-0"}, {"   "},
    {"abc"}, {"12abc"}, {"++5"}, {"\"30\""}, {"\""}, {"'"}, {"5,5"}, {",7"}, {"%"}, {".5e2"}, {"9", 10000},
});
inline constexpr auto exit_answers = std::to_array<TypedLine>({
    {""}, {"j"}, {"n"}, {"J"}, {"  j"}, {"j,weiter"}, {"ja"}, {"\"j\""}, {"\"j"}, {","}, {"%"}, {"j", 10000},
});

}  // namespace storm

class StormHost final : public Host {
 public:
  StormHost(std::uint64_t seed, std::uint64_t presses) : random_(seed), presses_(presses) { schedule_next(); }

  // The stack depth is measured from here: the frame of the function that starts the program.
  void set_stack_base(const void* frame) { stack_base_ = reinterpret_cast<std::uintptr_t>(frame); }

  void present(const Frame&) override {}
  void poll_input(InputSink& sink) override {
    note_stack_depth();
    while (now_ >= next_press_us_) {
      if (handed_out_ == presses_) {
        sink.quit();
        return;
      }
      sink.key_down(next_key());
      ++handed_out_;
      if (handed_out_ % heap_sample_every == 0) note_heap();
      schedule_next();
    }
  }
  std::int64_t now_us() override { return now_; }
  // Wakes at the next press, as a real host wakes when a key arrives.
  void sleep_until(std::int64_t time_us) override { now_ = std::max(now_, std::min(time_us, next_press_us_)); }
  void queue_tone(int, std::int64_t) override {}

  // A page asks for something: most of the time the next presses answer it, at typing pace.
  void answer(Prompt prompt) {
    if (draw(100) >= answer_percent) return;
    using namespace storm;
    single_key_.reset();
    typing_line_ = false;
    line_ = {};
    line_position_ = 0;
    backspaces_left_ = 0;
    switch (prompt) {
      case Prompt::none: return;
      case Prompt::menu_key: single_key_ = menu_answers[draw(menu_answers.size())]; break;
      case Prompt::page_letter: single_key_ = page_letters[draw(page_letters.size())]; break;
      case Prompt::dialog_key: single_key_ = extended(scan::f10); break;
      case Prompt::number: line_ = number_lines[draw(number_lines.size())]; break;
      case Prompt::answer: line_ = exit_answers[draw(exit_answers.size())]; break;
    }
    if (prompt == Prompt::number || prompt == Prompt::answer) {
      typing_line_ = true;
      // Mostly the student first rubs out what the storm typed before; the keyboard holds fifteen presses.
      backspaces_left_ = draw(3) == 0 ? 0 : Keyboard::capacity;
    }
    // At the menu a student reads the question first, while the program takes the keys typed before: one a
    // blinking cycle, fifteen at most.
    next_press_us_ = now_ + (prompt == Prompt::menu_key ? menu_reading_us : typing_gap_us());
  }

  bool used_up() const { return handed_out_ == presses_; }
  std::uint64_t handed_out() const { return handed_out_; }
  std::uint64_t left() const { return presses_ - handed_out_; }
  std::int64_t time_us() const { return now_; }
  const UsagePeak& first_tenth() const { return first_; }
  const UsagePeak& last_tenth() const { return last_; }
  std::size_t deepest_stack_bytes() const { return deepest_stack_; }
  // The deepest stack at a poll before the last tenth began: a page first visited in the middle of a run may go
  // deeper than any of the first tenth without the stack growing.
  std::size_t deepest_stack_before_last_tenth() const { return deepest_before_last_; }

 private:
  static constexpr std::uint64_t heap_sample_every = 64;
  static constexpr std::uint64_t answer_percent = 75;
  static constexpr std::int64_t menu_reading_us = 6'500'000;
  static constexpr std::int64_t answer_watching_us = 1'000'000;

  static constexpr int total_weight() {
    int sum = 0;
    for (const storm::Choice& c : storm::choices) sum += c.weight;
    return sum;
  }

  std::uint64_t draw(std::uint64_t n) { return random_() % n; }
  std::int64_t typing_gap_us() { return 20'000 + static_cast<std::int64_t>(draw(130'000)); }

  KeyPress next_key() {
    if (single_key_) {
      const KeyPress key = *single_key_;
      single_key_.reset();
      watching_answer_ = true;
      return key;
    }
    if (typing_line_) return next_typed_key();
    return random_key();
  }

  // Backspaces, the typed line's characters one by one, then Enter.
  KeyPress next_typed_key() {
    if (backspaces_left_ > 0) {
      --backspaces_left_;
      return storm::ordinary(key_code::backspace);
    }
    const std::size_t length = line_.text.size() * static_cast<std::size_t>(line_.repeats);
    if (line_position_ < length) {
      const char c = line_.text[line_position_++ % line_.text.size()];
      return storm::ordinary(static_cast<std::uint8_t>(c));
    }
    typing_line_ = false;
    return storm::ordinary(key_code::enter);
  }

  KeyPress random_key() {
    using namespace storm;
    auto pick = static_cast<int>(draw(static_cast<std::uint64_t>(total_weight())));
    const Choice* chosen = choices.data();
    while (pick >= chosen->weight) pick -= (chosen++)->weight;
    switch (chosen->draw) {
      case Draw::fixed: return chosen->key;
      case Draw::any_byte: return ordinary(static_cast<std::uint8_t>(1 + draw(255)));
      case Draw::control_code: return ordinary(static_cast<std::uint8_t>(draw(32)));
      case Draw::any_extended: return extended(static_cast<std::uint8_t>(draw(256)));
    }
    return chosen->key;
  }

  // Answers at typing pace; otherwise storms a few milliseconds apart, typing pace, and now and then a pause
  // that lets animations and blinking prompts run on.
  void schedule_next() {
    if (single_key_ || typing_line_) {
      next_press_us_ = now_ + typing_gap_us();
      return;
    }
    // After a chosen key the student watches what it does, long enough for a blinking prompt to take it.
    if (watching_answer_) {
      watching_answer_ = false;
      next_press_us_ = now_ + answer_watching_us;
      return;
    }
    const std::uint64_t kind = draw(100);
    std::int64_t gap_us = 0;
    if (kind < 60) gap_us = 1000 + static_cast<std::int64_t>(draw(9000));
    else if (kind < 95) gap_us = typing_gap_us();
    else gap_us = 500'000 + static_cast<std::int64_t>(draw(3'500'000));
    next_press_us_ = now_ + gap_us;
  }

  UsagePeak* current_tenth() {
    if (handed_out_ < presses_ / 10) return &first_;
    if (handed_out_ >= presses_ - presses_ / 10) return &last_;
    return nullptr;
  }

  void note_stack_depth() {
    if (stack_base_ == 0) return;
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    const std::size_t depth = stack_base_ > here ? stack_base_ - here : 0;
    deepest_stack_ = std::max(deepest_stack_, depth);
    if (handed_out_ < presses_ - presses_ / 10) deepest_before_last_ = std::max(deepest_before_last_, depth);
    if (UsagePeak* tenth = current_tenth()) tenth->stack_bytes = std::max(tenth->stack_bytes, depth);
  }

  void note_heap() {
    if (UsagePeak* tenth = current_tenth()) tenth->heap_bytes = std::max(tenth->heap_bytes, heap_in_use());
  }

  std::mt19937_64 random_;
  std::uint64_t presses_;
  std::uint64_t handed_out_ = 0;
  std::int64_t now_ = 0;
  std::int64_t next_press_us_ = 0;
  std::optional<KeyPress> single_key_;
  bool typing_line_ = false;
  bool watching_answer_ = false;
  storm::TypedLine line_;
  std::size_t line_position_ = 0;
  int backspaces_left_ = 0;
  std::uintptr_t stack_base_ = 0;
  std::size_t deepest_stack_ = 0;
  std::size_t deepest_before_last_ = 0;
  UsagePeak first_;
  UsagePeak last_;
};

}  // namespace volt::testing
