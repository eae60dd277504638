#pragma once
// The key script of the command line: whitespace-separated tokens, each one key press ("a", "ü", "Enter",
// "F10", "Right*24", "text:abc") or a pause ("wait:1.5"). It plays in every host at the program's waits.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"

namespace volt {

class KeyScriptError : public std::runtime_error {
 public:
  // What is wrong, for a host that says it in its own words (the web page says it in German).
  enum class Fault {
    unknown_key, bad_count, bad_pause, empty_text, character_without_key, control_character, pauses_too_long,
    too_long
  };

  KeyScriptError(Fault fault, std::string token, const std::string& message)
      : std::runtime_error(message), fault_(fault), token_(std::move(token)) {}
  Fault fault() const { return fault_; }
  // The token at fault as the message quotes it (see message_excerpt); empty for pauses_too_long and too_long.
  const std::string& token() const { return token_; }

 private:
  Fault fault_;
  std::string token_;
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

// A whole message as it is printed: the same, uncut.
inline std::string message_line(std::string_view text) { return message_excerpt(text, std::string_view::npos); }

// The press a key name stands for ("Enter", "F1", "PgDn", ...), or none.
std::optional<KeyPress> named_key(std::string_view name);

// The token that presses the key: its name ("Enter", "Space", "F10", "Right") or its character ("a", "ü"); none
// for a key no script can press (code 0 without a named scan code).
std::optional<std::string> key_token(KeyPress key);

// A script of the presses, one token each, runs of one key written NAME*N ("8 Right*30 i"); presses no script can
// make are left out.
std::string script_of(const std::vector<KeyPress>& presses);

}  // namespace volt
