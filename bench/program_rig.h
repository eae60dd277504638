#pragma once
// The whole program, with its real pages, on a host of the benchmarks' own. The program runs on a second thread
// which the host holds at its waits: a benchmark hands it a key, lets it run to where it waits for the user again,
// and reads how long the program worked in between. The time is taken on the program's thread, from the moment
// it is let go until it waits, so neither the hand-over between the threads nor the virtual clock's waits are in
// it: what remains is the program's own computing and drawing.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/platform.h"

namespace volt::bench {

// The waits the host tells apart by their length.
enum class WaitKind {
  empty_read,      // the keyboard was read and found empty
  key_wait,        // a wait for a key, with nothing else to wake it
  animation_step,  // a timed wait of less than three ticks: a generator's pause after a curve point
  long_delay,      // a longer timed wait: a blinking prompt's half cycle, a beep
};

// Where a run of the program ends and the benchmark gets the thread back.
enum class Until {
  // The program waits for the user: a wait for a key, or an empty keyboard read once a timed wait has passed
  // (the prompts that blink read the keyboard between their half cycles, and a page reads it once right after
  // a trapped key's operation, before drawing its effect).
  user_wait,
  // As user_wait, or the next pause of a generator's animation.
  animation_step,
};

struct Pass {
  std::chrono::nanoseconds worked{};
  WaitKind ended_at = WaitKind::key_wait;
};

// A key of the command line's key scripts: a name such as "Up", "F10", "Enter", or one character.
KeyPress script_key(std::string_view name);

class ProgramRig {
 public:
  // Starts the program and lets it run until the main menu waits for its key.
  ProgramRig();
  ProgramRig(const ProgramRig&) = delete;
  ProgramRig& operator=(const ProgramRig&) = delete;
  // Ends the program at its current wait.
  ~ProgramRig();

  // The key is pressed at the program's current wait; the program runs until `until`.
  Pass press(KeyPress key, Until until = Until::user_wait);
  Pass press(std::string_view key, Until until = Until::user_wait) { return press(script_key(key), until); }
  // The program runs on from its current wait without a key.
  Pass resume(Until until);
  // The page is left at the program's current wait, as a value entered deep inside a page leaves it; the main
  // menu is drawn and waits for its key.
  Pass back_to_menu();
  // Program time covered so far.
  std::int64_t program_time_us() const;

 private:
  class Host;
  // What the program does when it is let go: go on, leave the page (and then stop at the menu's first wait), end.
  enum class Order { none, leave, after_leave, end };
  Pass run(std::optional<KeyPress> key, Until until, Order order);
  void run_program_thread();

  std::unique_ptr<Host> host_;
  std::unique_ptr<Platform> platform_;
  std::thread thread_;
};

}  // namespace volt::bench
