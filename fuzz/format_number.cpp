// The general number format on any double: it must never fault, must keep to its shape (a blank or "-", then
// digits), and what it shows must read back within half a unit of the seventh significant digit.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "platform/format/format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first eight bytes are the double's bit pattern, so every NaN, subnormal and infinity is reachable.
  double x = 0;
  std::memcpy(&x, data, std::min(size, sizeof x));

  const std::string shown = volt::format_number(x);
  FUZZ_CHECK(shown.size() >= 2 && shown.size() <= 14);
  FUZZ_CHECK(shown[0] == ' ' || shown[0] == '-');
  const long double v = fuzz::stored_value(x);
  if (!std::isfinite(v)) return 0;
  FUZZ_CHECK(shown.find_first_not_of(" -.0123456789E+") == std::string::npos);

  char* end = nullptr;
  const long double read_back = std::strtold(shown.c_str(), &end);
  FUZZ_CHECK(*end == '\0');
  // Rounding to seven significant digits moves a value by at most half a unit there, 5e-7 of the value.
  FUZZ_CHECK(std::fabs(read_back - v) <= 5.0000001e-7L * std::fabs(v));
  return 0;
}
