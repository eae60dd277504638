#pragma once
// Emscripten's C++ library of this generation (libc++ before 17) lacks std::from_chars for float and double,
// which the program uses to read numbers. The browser build includes this header in every file; it supplies
// the two overloads on top of strtof/strtod, with from_chars's rules: no leading blanks or "+", no hexadecimal
// forms, and the C locale that Emscripten always has.

#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace volt::web_compat {

template <typename T, typename Convert>
std::from_chars_result read_real(const char* first, const char* last, T& value, Convert convert) {
  std::string text(first, last);
  const bool signed_text = !text.empty() && text.front() == '-';
  const std::size_t digits_at = signed_text ? 1 : 0;
  if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) != 0)
    return {first, std::errc::invalid_argument};
  // "0x..." reads as the number 0 followed by other text, as from_chars has it.
  if (text.size() > digits_at + 1 && text[digits_at] == '0' && (text[digits_at + 1] == 'x' || text[digits_at + 1] == 'X'))
    text.resize(digits_at + 1);
  const char* at = text.c_str();
  char* end = nullptr;
  errno = 0;
  const T result = convert(at, &end);
  if (end == at) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - at);
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = result;
  return {stop, std::errc{}};
}

}  // namespace volt::web_compat

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return volt::web_compat::read_real(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return volt::web_compat::read_real(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

}  // namespace std

#endif
