#pragma once
// Number display and the few rounding functions the pages use.

#include <string>
#include <string_view>

namespace volt {

// General format: a leading blank for x >= 0 or "-", at most 7 significant digits, no trailing zeros, no zero
// before the point (" .5", "-.25", " 45"), exponent form where more than 7 digits would be needed.
std::string format_number(double x);

// Picture format of "#" positions with an optional "." ("###", "#.##", "####.#", ...): rounded half away from
// zero on the exact decimal value of the single-precision number, right-aligned; "%" in front when it does not fit.
std::string format_using(std::string_view format, double x);

// x rounded to n decimal places, ties to even: round(x * 10^n) / 10^n.
double round_to(double x, int n);
// Largest integer not above x.
double floor_value(double x);
// Nearest integer, ties to even, in the 16-bit range.
int to_integer(double x);

// The text-to-number rule of the line input: leading blanks skipped, the number at the start taken, the rest
// ignored; a text that does not begin with a number gives 0.
double leading_number(std::string_view text);
// The text-to-field rule of the line input: leading blanks removed, the text up to the first comma outside
// double quotes; a field in double quotes loses its quotes.
std::string first_field(std::string_view text);

}  // namespace volt
