#pragma once
// What the fuzz targets share. A broken property stops the fuzzer like a crash, naming the line, so that
// libFuzzer keeps the input.

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                           \
  do {                                                                                  \
    if (!(condition)) {                                                                 \
      std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                     \
    }                                                                                   \
  } while (false)

namespace fuzz {

// The float the program stores: from half a float spacing above the largest float on, a double becomes infinite.
inline long double stored_value(double x) {
  constexpr double overflow = static_cast<double>(FLT_MAX) + 0x1p103;
  if (std::isnan(x)) return x;
  if (std::fabs(x) >= overflow) return std::copysign(INFINITY, x);
  if (std::fabs(x) > static_cast<double>(FLT_MAX)) return std::copysign(FLT_MAX, x);
  return static_cast<float>(x);
}

}  // namespace fuzz
