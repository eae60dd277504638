/*
 * Applies one key press at a time to the typed text; Enter and Backspace are tested before the
 * room, so both still work in a full line.
 */
#include "platform/keys/typed_line.h"

#include "platform/keys/keyboard.h"

namespace volt {

TypedLine::Step TypedLine::take(KeyPress key) {
  if (key.code == key_code::enter) return Step::ended;
  if (key.code == key_code::backspace) {
    if (text_.empty()) return Step::ignored;
    text_.pop_back();
    return Step::erased;
  }
  // Extended keys have code 0 and are dropped here too.
  if (key.code < key_code::space) return Step::ignored;
  if (text_.size() >= room_) return Step::refused;
  text_.push_back(static_cast<char>(key.code));
  return Step::typed;
}

}  // namespace volt
