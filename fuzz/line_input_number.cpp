// The text-to-number and text-to-field rules of line input, on anything a user can type. The number must be a
// finite single-precision value, and equal to what the C library reads from the same text wherever the two
// agree on what a number is (decimal digits, "d" as a second exponent letter).

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/format/format.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The C library's reading of the text, when it begins the way a plain decimal number does (after blanks and a
// sign: a digit, or a point and a digit) and is not a hexadecimal number, which line input does not know.
bool c_library_reading(const std::string& text, float& value) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  std::size_t j = i + (text[i] == '+' || text[i] == '-' ? 1 : 0);
  const bool starts_number = (j < text.size() && is_digit(text[j])) ||
                             (j + 1 < text.size() && text[j] == '.' && is_digit(text[j + 1]));
  if (!starts_number) return false;
  if (text.compare(j, 2, "0x") == 0 || text.compare(j, 2, "0X") == 0) return false;
  std::string c_text = text.substr(i);
  for (char& c : c_text)
    if (c == 'd' || c == 'D') c = 'e';
  errno = 0;
  value = std::strtof(c_text.c_str(), nullptr);
  if (std::isinf(value)) value = std::copysign(FLT_MAX, value);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const double number = volt::leading_number(text);
  FUZZ_CHECK(std::isfinite(number) && std::fabs(number) <= FLT_MAX);
  FUZZ_CHECK(static_cast<double>(static_cast<float>(number)) == number);
  float expected = 0;
  if (c_library_reading(text, expected)) FUZZ_CHECK(static_cast<float>(number) == expected);

  const std::string field = volt::first_field(text);
  FUZZ_CHECK(field.size() <= text.size());
  const std::string_view rest = std::string_view(text).substr(std::min(text.find_first_not_of(" \t"), text.size()));
  if (rest.starts_with('"')) {
    FUZZ_CHECK(field.find('"') == std::string::npos);
  } else {
    FUZZ_CHECK(field.find(',') == std::string::npos && rest.starts_with(field));
  }
  return 0;
}
