/*
 * Translates both ways between code page 437 bytes and Unicode, with one 256-entry table as the
 * source for both directions. A byte indexes the table directly, while a character from 128 up is
 * searched in a sorted copy and then in a short list of look-alikes. The text functions work one
 * byte or character at a time on top of these two lookups, and append_utf8 does the encoding for
 * those that return UTF-8.
 */
#include "platform/text/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace volt {
namespace {

constexpr std::array<char32_t, 256> unicode_of_byte = {
#include "platform/text/cp437_table.inc"
};

// Sorted (character, byte) pairs for the reverse lookup of the characters from 128 up and the picture
// characters of 1-31 and 127.
struct ReverseTable {
  std::array<std::pair<char32_t, std::uint8_t>, 256> entries{};
  ReverseTable() {
    for (int b = 0; b < 256; ++b) entries[static_cast<std::size_t>(b)] = {unicode_of_byte[static_cast<std::size_t>(b)], static_cast<std::uint8_t>(b)};
    std::sort(entries.begin(), entries.end());
  }
};

const ReverseTable& reverse_table() {
  // Built and sorted on the first call only; the language makes that first initialization safe
  // between threads.
  static const ReverseTable table;
  return table;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) { return unicode_of_byte[byte]; }

int unicode_to_cp437(char32_t c) {
  // ASCII bypasses the table, so control codes such as 0x0E come back as themselves.
  if (c < 0x80) return static_cast<int>(c);
  const auto& e = reverse_table().entries;
  // Byte 0 makes this the smallest possible pair for c, so the search lands on the first entry for
  // c, if there is one.
  const auto it = std::lower_bound(e.begin(), e.end(), std::pair<char32_t, std::uint8_t>{c, 0});
  if (it != e.end() && it->first == c) return it->second;
  // A few look-alikes that editors and keyboards produce for characters the code page has once.
  switch (c) {
    case 0x00DF: return 225;  // ß is the code page's beta
    case 0x03B2: return 225;
    case 0x2126: return 234;  // Ohm sign
    case 0x00B5: return 230;  // micro sign
    case 0x2208: return 238;  // element of
    case 0x2219: return 249;  // bullet operator
    default: return -1;
  }
}

// The character's size picks one to four bytes: U+266B takes the three-byte branch and becomes E2
// 99 AB.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string to_cp437(std::string_view utf8) {
  std::string out;
  // Each byte put out uses up at least one byte of input, so this capacity is enough.
  out.reserve(utf8.size());
  for_each_cp437_byte(utf8, [&](std::uint8_t b) { out.push_back(static_cast<char>(b)); });
  return out;
}

std::string cp437_to_unicode_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(ch)));
  return out;
}

namespace {
void append_program_char(std::string& out, std::uint8_t byte) {
  // Control codes skip the table here, so to_cp437 gives the same byte back instead of meeting a
  // picture character.
  if (byte < 32 || byte == 127) {
    out.push_back(static_cast<char>(byte));
  } else {
    append_utf8(out, cp437_to_unicode(byte));
  }
}
}  // namespace

std::string key_char_text(std::uint8_t byte) {
  std::string out;
  append_program_char(out, byte);
  return out;
}

std::string cp437_to_program_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) append_program_char(out, static_cast<std::uint8_t>(ch));
  return out;
}

}  // namespace volt
