#pragma once
// The key script's presses, handed out where a person watching the screen would type them: when the program
// reads the keyboard, waits for a key or reads a line, any press; in any other wait only a press that acts there
// at once, the press of an armed key trap; while the program still answers a key it has just read, none. Presses
// go out in the script's order, each no earlier than its time in the script and at least press_gap_us after the
// one before, so that a page reading the keyboard right after a trapped key finds it empty and each press gets
// its own pass.

#include <cstdint>
#include <optional>

#include "platform/keys/key_script.h"
#include "platform/keys/keyboard.h"

namespace volt {

// Which script presses a wait takes.
enum class ScriptPresses { any, trapped_only, none };

class ScriptDelivery {
 public:
  static constexpr std::int64_t press_gap_us = 1000;

  void set_script(KeyScript script) { script_ = std::move(script); }
  const KeyScript& script() const { return script_; }
  // The next press, when it is due at `now` and a wait of this kind takes it.
  std::optional<KeyPress> take(std::int64_t now, ScriptPresses which, const KeyTraps& traps);
  // When the next press would go out in a wait of this kind (no earlier than now), if it would at all.
  std::optional<std::int64_t> next_press_us(std::int64_t now, ScriptPresses which, const KeyTraps& traps) const;

 private:
  // Whether the next press, whenever due, would go out in a wait of this kind now.
  bool can_deliver(ScriptPresses which, const KeyTraps& traps) const;

  KeyScript script_;
  std::int64_t last_press_us_ = -press_gap_us;
};

}  // namespace volt
