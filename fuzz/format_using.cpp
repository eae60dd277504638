// Picture formats ("###", "#.##", ...) on any double: never a fault; a value that fits fills exactly the
// picture's width, one that does not is marked with "%", and both read back within half a unit of the last
// decimal place. Input: the double's bit pattern (8 bytes), then the picture.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "platform/format/format.h"

namespace {

// A picture from the bytes after the value: "." at the first ".", "#" for every other byte.
std::string picture(const std::uint8_t* data, std::size_t size) {
  std::string p(size, '#');
  for (std::size_t i = 0; i < size; ++i)
    if (data[i] == '.') {
      p[i] = '.';
      break;
    }
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double x = 0;
  std::memcpy(&x, data, std::min(size, sizeof x));
  const std::string format = size > sizeof x ? picture(data + sizeof x, size - sizeof x) : std::string();
  const std::string shown = volt::format_using(format, x);

  const long double v = fuzz::stored_value(x);
  if (!std::isfinite(v)) {
    FUZZ_CHECK(shown.starts_with('%'));
    return 0;
  }
  const bool overflow = shown.starts_with('%');
  if (!overflow) FUZZ_CHECK(shown.size() == format.size());
  const std::string digits = overflow ? shown.substr(1) : shown;
  FUZZ_CHECK(digits.find_first_not_of(" -.0123456789") == std::string::npos);

  const auto point = format.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
  char* end = nullptr;
  const long double read_back = digits.find_first_of("0123456789") == std::string::npos
                                    ? 0.0L
                                    : std::strtold(digits.c_str(), &end);
  if (end != nullptr) FUZZ_CHECK(*end == '\0');
  const long double half_unit = 0.5L * std::pow(10.0L, -decimals);
  // Reading back in long double adds an error of its own, far below the unit of any picture that fits.
  FUZZ_CHECK(std::fabs(read_back - v) <= half_unit * (1 + 1e-9L) + std::fabs(v) * 1e-18L);
  return 0;
}
