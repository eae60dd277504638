#pragma once
// The key script of the command line: whitespace-separated tokens, each one key press ("a", "ü", "Enter",
// "F10", "Right*24", "text:abc") or a pause ("wait:1.5"). It plays in every host at the program's waits.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace volt {

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class KeyScript {
 public:
  struct Step {
    KeyPress key;                 // pressed `count` times, unless pause_us is set
    std::size_t count = 1;
    std::optional<std::int64_t> pause_us;
  };

  KeyScript() = default;
  // Throws KeyScriptError with a one-line message for an unknown key name, a bad count or a bad pause.
  static KeyScript parse(std::string_view text);

  // No press is left to deliver.
  bool done() const;
  // The press that may be delivered at program time now, taken off the script; none while a pause holds it.
  std::optional<KeyPress> take_due(std::int64_t now_us);
  // When a pause lets the next press go, if one is held back by a pause.
  std::optional<std::int64_t> next_due_us() const;
  // Once done: the time the last press went out plus the pauses after it (0 for a script with no presses).
  std::int64_t finished_at_us() const;
  std::size_t presses_left() const;

 private:
  // Moves past pauses at the cursor, adding them to the time the next press may go.
  void absorb_pauses();

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::size_t taken_of_next_ = 0;  // presses already taken of steps_[next_]
  std::int64_t not_before_us_ = 0;
  bool started_ = false;
};

// The press a key name stands for ("Enter", "F1", "PgDn", ...), or none.
std::optional<KeyPress> named_key(std::string_view name);

}  // namespace volt
