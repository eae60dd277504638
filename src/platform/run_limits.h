#pragma once
// When a run ends by itself: once the key script is used up, the program has answered its last press (it waits
// for input again) and it has waited the settle time since (status 0), or when program time reaches the time
// limit (status 3). Either limit may be unset.

#include <cstdint>
#include <optional>

#include "platform/keys/key_script.h"
#include "platform/trace.h"

namespace volt {

// Thrown out of any platform call when the run is over: the user closed the window, the key script has
// settled, the time limit is reached, or the program itself ends. The run loop catches it.
struct EndProgram {
  int exit_status = 0;
  RunEnd by = RunEnd::program;
};

class RunLimits {
 public:
  void set_settle_us(std::optional<std::int64_t> us) { settle_us_ = us; }
  void set_time_limit_us(std::optional<std::int64_t> us) { time_limit_us_ = us; }
  // Throws EndProgram when a limit is reached at `now`; settling first, where both are.
  void check(std::int64_t now, const KeyScript& script) const;
  // The earliest time a limit is reached, as far as is known now.
  std::optional<std::int64_t> next_limit_us(const KeyScript& script) const;
  // The program waits for input at `now`: once the script is used up, the first such moment is its answer to the
  // script's last press.
  void note_waiting_for_input(std::int64_t now, const KeyScript& script);
  // When the script was used up and its last press answered; none before. Pauses at the script's end belong to
  // it: it is used up only when they have passed.
  std::optional<std::int64_t> script_answered_us(const KeyScript& script) const;

 private:
  std::optional<std::int64_t> settle_deadline_us(const KeyScript& script) const;

  std::optional<std::int64_t> waiting_after_script_us_;

  std::optional<std::int64_t> settle_us_;
  std::optional<std::int64_t> time_limit_us_;
};

}  // namespace volt
