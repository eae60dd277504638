#pragma once
// A line being typed into a field of a given room, in cells: each printable key is taken while there is room
// and refused beyond it, Backspace takes the last one back (nothing when the line is empty), Enter ends the line;
// extended keys and other control codes are ignored. What the keys do to the screen is the caller's: the step
// each key made says what to echo.

#include <cstddef>
#include <string>

#include "platform/host.h"

namespace volt {

class TypedLine {
 public:
  enum class Step { typed, erased, refused, ignored, ended };

  explicit TypedLine(std::size_t room) : room_(room) {}
  Step take(KeyPress key);
  // In code page 437 bytes.
  const std::string& text() const { return text_; }

 private:
  std::size_t room_;
  std::string text_;
};

}  // namespace volt
