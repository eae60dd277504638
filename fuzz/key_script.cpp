// The key-script parser on arbitrary text: a script either parses or fails with one short line, and a parsed
// script plays out with its counts and times consistent (presses go one at a time, times never go back, the next
// press seen ahead is the one taken).

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/keys/key_script.h"

namespace {

// Playing a script of a billion presses one by one would take too long; this many are enough to see the order.
constexpr int presses_played = 2000;

void play(volt::KeyScript& script) {
  std::int64_t now = 0;
  std::size_t left = script.presses_left();
  for (int i = 0; i < presses_played && !script.done(); ++i) {
    const auto due = script.next_due_us();
    FUZZ_CHECK(due.has_value() && *due >= 0);
    FUZZ_CHECK(!script.take_due(*due - 1).has_value() || *due <= now);
    if (*due > now) now = *due;
    // The press the platform looks at before taking it is the one it takes.
    const auto next = script.next_press();
    const auto taken = script.take_due(now);
    FUZZ_CHECK(taken.has_value() && next == taken);
    FUZZ_CHECK(script.presses_left() == --left);
  }
  FUZZ_CHECK(script.done() == (left == 0));
  FUZZ_CHECK(script.done() == !script.next_press().has_value());
  if (script.done()) FUZZ_CHECK(script.finished_at_us() >= now);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  volt::KeyScript script;
  try {
    script = volt::KeyScript::parse(text);
  } catch (const volt::KeyScriptError& e) {
    const std::string_view message = e.what();
    FUZZ_CHECK(message.find('\n') == std::string_view::npos && message.size() <= 200);
    return 0;
  }
  play(script);
  return 0;
}
