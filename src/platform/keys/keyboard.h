#pragma once
// The keyboard buffer and the key traps. Both are plain state; the Platform feeds them from the host and runs
// the trapped operations at its event checks.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/host.h"

namespace volt {

// The trappable keys and their numbers.
enum class TrapKey : int {
  f1 = 1, f2, f3, f4, f5, f6, f7, f8, f9, f10,
  up = 11, left = 12, right = 13, down = 14,
  f11 = 30, f12 = 31,
};

// Scan codes of the extended keys the program knows.
namespace scan {
inline constexpr std::uint8_t f1 = 59, f10 = 68, f11 = 133, f12 = 134;
inline constexpr std::uint8_t home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79, down = 80,
                              page_down = 81, insert = 82, del = 83;
}  // namespace scan

namespace key_code {
inline constexpr std::uint8_t backspace = 8, tab = 9, enter = 13, escape = 27, space = 32;
}  // namespace key_code

// The trap a key press belongs to, if any.
std::optional<TrapKey> trap_for(KeyPress key);
// The press of a trappable key: trap_for(trap_press(k)) == k.
KeyPress trap_press(TrapKey key);

// Presses waiting to be read, oldest first. Like the PC's BIOS buffer it holds 15; more are lost.
class Keyboard {
 public:
  static constexpr int capacity = 15;
  bool empty() const { return count_ == 0; }
  int size() const { return count_; }
  // False when the buffer is full and the press was lost.
  bool push(KeyPress key);
  KeyPress pop();
  KeyPress front() const { return keys_[static_cast<std::size_t>(head_)]; }
  void clear() { count_ = 0; head_ = 0; }

 private:
  std::array<KeyPress, capacity> keys_{};
  int head_ = 0;
  int count_ = 0;
};

// Sixteen key traps, each with an operation, an on/off state and a pending press.
class KeyTraps {
 public:
  using Operation = std::function<void()>;

  void bind(TrapKey key, Operation operation);
  void on(TrapKey key);
  // Disarming also forgets a pending press.
  void off(TrapKey key);
  bool armed(TrapKey key) const { return slot(key).on; }
  // Some key would act at once if pressed now.
  bool any_armed() const {
    for (const Slot& s : slots_)
      if (s.on && s.operation && !s.running) return true;
    return false;
  }
  // Marks a press of an armed key pending; a second press before it is served is the same pending press.
  void press(TrapKey key);
  bool pending(TrapKey key) const { return slot(key).pending; }
  // True while some pending trap can be served now (armed and its operation not running).
  bool servable() const { return servable_; }
  // Runs every servable pending operation once, in key-number order, telling taken first which key's press it
  // serves. An operation's own key is not served again while it runs; other keys are (their operations may
  // nest). Exceptions pass through, with the running mark cleared.
  void run_pending(const std::function<void(TrapKey)>& taken = {});
  // All traps off, no operations, nothing pending.
  void reset();

 private:
  struct Slot {
    Operation operation;
    bool on = false;
    bool pending = false;
    bool running = false;
  };
  static int index(TrapKey key);
  Slot& slot(TrapKey key) { return slots_[static_cast<std::size_t>(index(key))]; }
  const Slot& slot(TrapKey key) const { return slots_[static_cast<std::size_t>(index(key))]; }
  void update_servable();

  std::array<Slot, 16> slots_{};
  bool servable_ = false;
};

}  // namespace volt
