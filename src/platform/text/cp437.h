#pragma once
// Texts are UTF-8 in the source and in every text the program passes around; drawing turns them into code
// page 437 bytes. Control characters (below 32, and 127) stand for themselves, so "\r" is Enter and "\x0E" the
// circled C of font 31; their picture characters ("♫") name the same bytes. A byte that is not part of valid
// UTF-8 is taken as a code page 437 byte as it stands, which is how extended keys ("\0" + scan code) print.

#include <cstdint>
#include <string>
#include <string_view>

namespace volt {

// The Unicode character that code page 437 shows for a byte (picture characters for 1-31 and 127).
char32_t cp437_to_unicode(std::uint8_t byte);
// The code page 437 byte for a Unicode character, or -1 where the code page has none.
int unicode_to_cp437(char32_t c);

// Calls emit(byte) for every code page 437 byte of a UTF-8 text; characters the code page lacks are dropped.
template <class Emit>
void for_each_cp437_byte(std::string_view utf8, Emit&& emit);

std::string to_cp437(std::string_view utf8);
// UTF-8 of code page 437 bytes by the table (the trace's form: picture characters for 1-31 and 127).
std::string cp437_to_unicode_text(std::string_view bytes);
// The program's own UTF-8 form of one key character: control codes stay themselves, the rest by the table.
std::string key_char_text(std::uint8_t byte);
// The program's own UTF-8 form of code page 437 bytes, byte by byte as key_char_text.
std::string cp437_to_program_text(std::string_view bytes);

void append_utf8(std::string& out, char32_t c);

// Special glyphs that the pages name by code.
namespace glyph {
inline constexpr std::string_view registered_sign = "\x0D";   // font 31
inline constexpr std::string_view circled_c = "\x0E";         // font 31
inline constexpr std::string_view key_cap = "\x12";           // font 31, an empty 11 x 11 key outline
inline constexpr std::string_view arrow_up = "\x15";          // font 31, filled, with stem
inline constexpr std::string_view arrow_down = "\x16";        // font 31, filled, with stem
inline constexpr std::string_view head_right = "\x17";        // font 31, filled arrow head
inline constexpr std::string_view head_left = "\x18";         // font 31, filled arrow head
inline constexpr std::string_view small_arrow_up = "\x18";    // font 32 and the cell font
inline constexpr std::string_view small_arrow_down = "\x19";  // font 32 and the cell font
inline constexpr std::string_view small_arrow_right = "\x1A"; // font 32 and the cell font
inline constexpr std::string_view small_arrow_left = "\x1B";  // font 32 and the cell font
inline constexpr std::string_view axis_arrow = "┼";           // font 31, code 197: arrow to the right
inline constexpr std::string_view return_arrow = "Ñ";         // font 32, code 165: the Enter key's arrow
}  // namespace glyph

// --- implementation of the template ---

namespace detail {
// Length of the UTF-8 sequence starting at s[i] and its character, or 0 when s[i] does not start a valid one.
inline int decode_utf8(std::string_view s, std::size_t i, char32_t& c) {
  const auto b0 = static_cast<std::uint8_t>(s[i]);
  auto cont = [&](std::size_t k) -> int {
    if (i + k >= s.size()) return -1;
    const auto b = static_cast<std::uint8_t>(s[i + k]);
    return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
  };
  if (b0 < 0x80) { c = b0; return 1; }
  if (b0 >= 0xC2 && b0 < 0xE0) {
    const int c1 = cont(1);
    if (c1 < 0) return 0;
    c = static_cast<char32_t>(((b0 & 0x1F) << 6) | c1);
    return 2;
  }
  if (b0 >= 0xE0 && b0 < 0xF0) {
    const int c1 = cont(1), c2 = cont(2);
    if (c1 < 0 || c2 < 0) return 0;
    c = static_cast<char32_t>(((b0 & 0x0F) << 12) | (c1 << 6) | c2);
    if (c < 0x800) return 0;
    return 3;
  }
  if (b0 >= 0xF0 && b0 < 0xF5) {
    const int c1 = cont(1), c2 = cont(2), c3 = cont(3);
    if (c1 < 0 || c2 < 0 || c3 < 0) return 0;
    c = static_cast<char32_t>(((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3);
    if (c < 0x10000) return 0;
    return 4;
  }
  return 0;
}
}  // namespace detail

template <class Emit>
void for_each_cp437_byte(std::string_view utf8, Emit&& emit) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<std::uint8_t>(utf8[i]);
    if (b < 0x80) {
      emit(b);
      ++i;
      continue;
    }
    char32_t c = 0;
    const int n = detail::decode_utf8(utf8, i, c);
    if (n == 0) {
      emit(b);
      ++i;
      continue;
    }
    const int code = unicode_to_cp437(c);
    if (code >= 0) emit(static_cast<std::uint8_t>(code));
    i += static_cast<std::size_t>(n);
  }
}

}  // namespace volt
