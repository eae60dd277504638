#include "platform/keys/script_delivery.h"

#include <algorithm>

namespace volt {

bool ScriptDelivery::can_deliver(ScriptPresses which, const KeyTraps& traps) const {
  const auto key = script_.next_press();
  if (!key || which == ScriptPresses::none) return false;
  // A second press of a trap not yet served would be the same pending press: it waits for the first to be
  // served, except where the program waits for a key, since that may be inside the first one's own operation.
  if (const auto trap = trap_for(*key); trap && traps.armed(*trap))
    return which == ScriptPresses::any || !traps.pending(*trap);
  return which == ScriptPresses::any;
}

std::optional<KeyPress> ScriptDelivery::take(std::int64_t now, ScriptPresses which, const KeyTraps& traps) {
  if (now - last_press_us_ < press_gap_us || !can_deliver(which, traps)) return std::nullopt;
  const auto key = script_.take_due(now);
  if (key) last_press_us_ = now;
  return key;
}

std::optional<std::int64_t> ScriptDelivery::next_press_us(std::int64_t now, ScriptPresses which,
                                                          const KeyTraps& traps) const {
  if (!can_deliver(which, traps)) return std::nullopt;
  const auto due = script_.next_due_us();
  if (!due) return std::nullopt;
  return std::max({*due, last_press_us_ + press_gap_us, now});
}

}  // namespace volt
