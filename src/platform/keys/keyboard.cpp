/*
 * Translates between key presses and trap numbers, keeps untrapped presses in a ring buffer, and
 * records and runs the operations bound to keys. A press of an armed key only marks its slot
 * pending; run_pending clears the mark later and calls the operation. servable_ is a cached answer
 * over the slots, so each change to a slot's marks or operation is followed by update_servable.
 */
#include "platform/keys/keyboard.h"

#include <cassert>
#include <utility>

namespace volt {

namespace {
// In the order of the trap numbers, which is the order run_pending serves keys that are pending
// together: Up (11) goes before F11 (30).
constexpr std::array<TrapKey, 16> trap_keys = {
    TrapKey::f1, TrapKey::f2, TrapKey::f3, TrapKey::f4,  TrapKey::f5, TrapKey::f6,    TrapKey::f7,    TrapKey::f8,
    TrapKey::f9, TrapKey::f10, TrapKey::up, TrapKey::left, TrapKey::right, TrapKey::down, TrapKey::f11, TrapKey::f12,
};
}  // namespace

std::optional<TrapKey> trap_for(KeyPress key) {
  if (key.code != 0) return std::nullopt;
  // F1 to F10 have consecutive scan codes, so F3, scan 61, gives 61 - 59 + 1 = 3.
  if (key.scan >= scan::f1 && key.scan <= scan::f10) return static_cast<TrapKey>(key.scan - scan::f1 + 1);
  switch (key.scan) {
    case scan::up: return TrapKey::up;
    case scan::left: return TrapKey::left;
    case scan::right: return TrapKey::right;
    case scan::down: return TrapKey::down;
    case scan::f11: return TrapKey::f11;
    case scan::f12: return TrapKey::f12;
    default: return std::nullopt;
  }
}

KeyPress trap_press(TrapKey key) {
  switch (key) {
    case TrapKey::up: return {0, scan::up};
    case TrapKey::left: return {0, scan::left};
    case TrapKey::right: return {0, scan::right};
    case TrapKey::down: return {0, scan::down};
    case TrapKey::f11: return {0, scan::f11};
    case TrapKey::f12: return {0, scan::f12};
    // The inverse of the range in trap_for: F10 gives 59 + 10 - 1 = 68.
    default: return {0, static_cast<std::uint8_t>(scan::f1 + static_cast<int>(key) - 1)};
  }
}

bool Keyboard::push(KeyPress key) {
  if (count_ == capacity) return false;
  // The free place wraps round the end of the array: head 13 with 4 presses waiting puts the next
  // one at 17 % 15 = 2.
  keys_[static_cast<std::size_t>((head_ + count_) % capacity)] = key;
  ++count_;
  return true;
}

KeyPress Keyboard::pop() {
  assert(count_ > 0);
  const KeyPress key = keys_[static_cast<std::size_t>(head_)];
  head_ = (head_ + 1) % capacity;
  --count_;
  return key;
}

// Numbers 1 to 14 take slots 0 to 13; 30 and 31 lie apart from them and take 14 and 15.
int KeyTraps::index(TrapKey key) {
  const int n = static_cast<int>(key);
  if (n >= 1 && n <= 14) return n - 1;
  assert(key == TrapKey::f11 || key == TrapKey::f12);
  return key == TrapKey::f11 ? 14 : 15;
}

void KeyTraps::bind(TrapKey key, Operation operation) {
  slot(key).operation = std::move(operation);
  update_servable();
}

void KeyTraps::on(TrapKey key) {
  slot(key).on = true;
  update_servable();
}

void KeyTraps::off(TrapKey key) {
  Slot& s = slot(key);
  s.on = false;
  s.pending = false;
  update_servable();
}

void KeyTraps::press(TrapKey key) {
  Slot& s = slot(key);
  if (!s.on) return;
  s.pending = true;
  update_servable();
}

void KeyTraps::reset() {
  for (Slot& s : slots_) s = Slot{};
  servable_ = false;
}

void KeyTraps::update_servable() {
  servable_ = false;
  for (const Slot& s : slots_) servable_ = servable_ || (s.on && s.pending && !s.running);
}

void KeyTraps::run_pending(const std::function<void(TrapKey)>& taken) {
  for (const TrapKey key : trap_keys) {
    Slot& s = slot(key);
    if (!(s.on && s.pending && !s.running)) continue;
    // Cleared before the operation runs, so that a press of the same key during it is kept for
    // another pass.
    s.pending = false;
    if (taken) taken(key);
    if (!s.operation) {
      update_servable();
      continue;
    }
    // Copy the operation: it may rebind its own key while it runs.
    const Operation operation = s.operation;
    // The destructor recomputes servable_ as well, so a press that came while the operation ran
    // can be served once it ends.
    struct Running {
      KeyTraps& traps;
      Slot& slot;
      Running(KeyTraps& t, Slot& sl) : traps(t), slot(sl) {
        slot.running = true;
        traps.update_servable();
      }
      ~Running() {
        slot.running = false;
        traps.update_servable();
      }
    } running(*this, s);
    operation();
  }
}

}  // namespace volt
