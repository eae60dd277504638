#include "hosts/common/typed_text.h"

#include "platform/keys/keyboard.h"
#include "platform/text/cp437.h"

namespace volt {

namespace {

// Codes that only key-downs may produce.
bool reserved_for_keys(std::uint8_t code) {
  return code == 0 || code == key_code::backspace || code == key_code::tab || code == key_code::enter ||
         code == key_code::escape;
}

}  // namespace

std::vector<KeyPress> text_presses(std::string_view utf8) {
  std::vector<KeyPress> presses;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    const int length = detail::decode_utf8(utf8, i, c);
    if (length == 0) {
      // Not UTF-8: skip the byte rather than guess what it meant.
      ++i;
      continue;
    }
    i += static_cast<std::size_t>(length);
    // Control characters are keys, not text; the key-downs deliver them.
    if (c < U' ' || c == U'\x7F') continue;
    const int code = unicode_to_cp437(c);
    if (code < 0 || reserved_for_keys(static_cast<std::uint8_t>(code))) continue;
    presses.push_back(KeyPress{static_cast<std::uint8_t>(code), 0});
  }
  return presses;
}

}  // namespace volt
