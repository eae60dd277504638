#pragma once
// The key script of the command line: whitespace-separated tokens, each one key press ("a", "ü", "Enter",
// "F10", "Right*24", "text:abc") or a pause ("wait:1.5"). It plays in every host at the program's waits.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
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
  KeyScript() = default;
  // Throws KeyScriptError with a one-line message for an unknown key name or character, a bad count or a bad
  // pause, and for pauses adding up to more than max_pause_seconds. A leading byte-order mark is no token.
  static KeyScript parse(std::string_view text);

  // No press is left to deliver.
  bool done() const;
  // The press that may be delivered at program time now, taken off the script; none while a pause holds it.
  std::optional<KeyPress> take_due(std::int64_t now_us);
  // The key of the next press, whenever it is due.
  std::optional<KeyPress> next_press() const;
  // When a pause lets the next press go, if one is held back by a pause.
  std::optional<std::int64_t> next_due_us() const;
  // Once done: the time the last press went out plus the pauses after it (0 for a script with no presses).
  std::int64_t finished_at_us() const;
  std::size_t presses_left() const;
  // The heap the script holds: a script file may be 16 MB, and it is held for the whole run.
  std::size_t memory_bytes() const;

 private:
  // Most tokens are one press, so a press takes two bytes, and the rarer repeats and pauses are kept apart,
  // each by the index of the press it belongs to.
  struct Repeat {
    std::uint32_t at;     // presses_[at] goes this many times
    std::uint32_t count;
  };
  struct Pause {
    std::uint32_t at;     // before presses_[at]; at == presses_.size() after the last press. Pauses in a row are one.
    std::int64_t us;
  };
  class Builder;

  // Moves past pauses at the cursor, adding them to the time the next press may go.
  void absorb_pauses();
  std::size_t count_of_next() const;

  std::vector<KeyPress> presses_;
  std::vector<Repeat> repeats_;
  std::vector<Pause> pauses_;
  std::size_t next_ = 0;           // the next press in presses_
  std::size_t next_repeat_ = 0;    // the first repeat at or after it
  std::size_t next_pause_ = 0;     // the first pause not yet absorbed
  std::size_t taken_of_next_ = 0;  // presses already taken of presses_[next_]
  // Kept as a count, since the platform asks after every step whether the script is done.
  std::size_t presses_left_ = 0;
  std::int64_t not_before_us_ = 0;
};

// The longest pause of a script, and the most that all its pauses may add up to (about 115 days): far more than
// any run needs, and little enough that program times stay far inside the 64-bit microsecond range.
inline constexpr double max_pause_seconds = 1e7;

// User text as an error message quotes it: one line of at most `characters` characters, with control codes and
// bytes that are not UTF-8 shown as "?", and "..." where it is cut.
std::string message_excerpt(std::string_view text, std::size_t characters = 40);

// The press a key name stands for ("Enter", "F1", "PgDn", ...), or none.
std::optional<KeyPress> named_key(std::string_view name);

}  // namespace volt
