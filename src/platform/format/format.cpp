#include "platform/format/format.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

namespace volt {

namespace {

constexpr float largest_single = std::numeric_limits<float>::max();
constexpr int single_mantissa_bits = std::numeric_limits<float>::digits;  // 24
constexpr int shown_significant_digits = 7;
// 0.01 is 0.1 · 10^-1, the smallest magnitude the general format still writes without an exponent.
constexpr int smallest_fixed_point = -1;
// 2^24 · 5^149 (the longest expansion, of the smallest subnormals) has 112 digits; 2^128 has 39.
constexpr std::size_t max_exact_digits = 120;
// Largest powers of 2 and 5 that keep one multiplication step of the digit array within 64 bits.
constexpr int power_of_two_step = 28;
constexpr int power_of_five_step = 12;
// Exponents of the accepted text are only needed far enough to tell overflow from underflow.
constexpr std::int64_t exponent_saturation = 1'000'000;

// A non-negative value as 0.d1 d2 ... dn · 10^point, d1 != '0' and dn != '0'; no digits means zero.
struct Decimal {
  std::string digits;
  int point = 0;
};

// A "#" picture: positions before the point, positions after it, and whether it has a point at all.
struct Picture {
  std::size_t integer_positions = 0;
  int decimals = 0;
  bool has_point = false;
  std::size_t width = 0;
};

// The single-precision value a program variable would hold. Casting a double beyond the float range is undefined
// behaviour, so those values are mapped by hand: up to half a float spacing above the largest float they round
// down to it, beyond that they become infinite, as the hardware conversion would do.
float to_single(double x) {
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  constexpr double overflow_limit = static_cast<double>(largest_single) + 0x1p103;
  constexpr float infinity = std::numeric_limits<float>::infinity();
  if (std::fabs(x) >= overflow_limit) return x > 0 ? infinity : -infinity;
  if (std::fabs(x) > static_cast<double>(largest_single)) return x > 0 ? largest_single : -largest_single;
  return static_cast<float>(x);
}

class DigitArray {
 public:
  explicit DigitArray(std::uint32_t value) {
    do {
      push(static_cast<std::uint8_t>(value % 10));
      value /= 10;
    } while (value != 0);
  }

  void multiply_by_power(std::uint32_t base, int exponent, int step) {
    while (exponent > 0) {
      const int now = std::min(exponent, step);
      std::uint32_t factor = 1;
      for (int i = 0; i < now; ++i) factor *= base;
      multiply(factor);
      exponent -= now;
    }
  }

  // Most significant digit first.
  std::string text() const {
    std::string out(size_, '0');
    for (std::size_t i = 0; i < size_; ++i) out[size_ - 1 - i] = static_cast<char>('0' + digits_[i]);
    return out;
  }

 private:
  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{digits_[i]} * factor + carry;
      digits_[i] = static_cast<std::uint8_t>(product % 10);
      carry = product / 10;
    }
    for (; carry != 0; carry /= 10) push(static_cast<std::uint8_t>(carry % 10));
  }

  void push(std::uint8_t digit) {
    assert(size_ < digits_.size());
    digits_[size_++] = digit;
  }

  std::array<std::uint8_t, max_exact_digits> digits_{};  // least significant first
  std::size_t size_ = 0;
};

void strip_trailing_zeros(Decimal& d) {
  const auto last = d.digits.find_last_not_of('0');
  d.digits.resize(last == std::string::npos ? 0 : last + 1);
}

// Every finite float is m · 2^e with an integer m, so its decimal expansion is finite: m · 2^e for e >= 0, and
// m · 5^-e / 10^-e for e < 0. That exact expansion is what the formats round, never a printf approximation.
Decimal exact_decimal(float magnitude) {
  if (magnitude == 0) return {};
  int exponent = 0;
  const float fraction = std::frexp(magnitude, &exponent);
  auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, single_mantissa_bits));
  exponent -= single_mantissa_bits;
  for (; (mantissa & 1) == 0; mantissa >>= 1) ++exponent;

  DigitArray digits(mantissa);
  int fraction_digits = 0;
  if (exponent >= 0) {
    digits.multiply_by_power(2, exponent, power_of_two_step);
  } else {
    digits.multiply_by_power(5, -exponent, power_of_five_step);
    fraction_digits = -exponent;
  }
  Decimal d{digits.text(), 0};
  d.point = static_cast<int>(d.digits.size()) - fraction_digits;
  strip_trailing_zeros(d);
  return d;
}

// Keeps the first `keep` digits. The expansion is exact, so a first dropped digit of 5 or more means at least
// half a unit: rounding up there is rounding half away from zero.
void round_to_digits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d = {};
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    auto i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    } else {
      ++d.digits[i - 1];
    }
  }
  strip_trailing_zeros(d);
}

// The digit at `index` counted from d1; positions outside the stored digits are zeros.
char digit_at(const Decimal& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

// The digits before the point, empty below 1.
std::string integer_digits(const Decimal& d) {
  std::string out;
  for (int i = 0; i < d.point; ++i) out += digit_at(d, i);
  return out;
}

const char* non_finite_word(float v) { return std::isnan(v) ? "nan" : "inf"; }

Picture read_picture(std::string_view format) {
  Picture p;
  p.width = format.size();
  const auto point = format.find('.');
  p.has_point = point != std::string_view::npos;
  p.integer_positions = p.has_point ? point : format.size();
  p.decimals = p.has_point ? static_cast<int>(format.size() - point - 1) : 0;
  return p;
}

std::string fraction_text(const Decimal& d, const Picture& p) {
  if (!p.has_point) return {};
  std::string out = ".";
  for (int i = 0; i < p.decimals; ++i) out += digit_at(d, d.point + i);
  return out;
}

// Fixed form while at most 7 digits are needed before the point and at most 7 after it (leading zeros after the
// point count), and the value is at least 0.01; smaller values always use exponent form, so .001 prints as 1E-03.
bool fits_fixed_form(const Decimal& d) {
  const int digits_after_point = static_cast<int>(d.digits.size()) - d.point;
  return d.point <= shown_significant_digits && d.point >= smallest_fixed_point && digits_after_point <= shown_significant_digits;
}

std::string fixed_text(const Decimal& d) {
  std::string out = integer_digits(d);
  const int n = static_cast<int>(d.digits.size());
  if (n > d.point) {
    out += '.';
    for (int i = d.point; i < n; ++i) out += digit_at(d, i);  // negative indices are the leading zeros
  }
  return out;
}

// d1.d2...dn followed by E, the exponent's sign and at least two exponent digits: 1.234568E+07, 1E-05.
std::string exponent_text(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
  const int exponent = d.point - 1;
  const int magnitude = std::abs(exponent);
  out += exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_exponent_letter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

std::size_t skip_blanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  return i;
}

// The number at the start of a text, rewritten in the form std::from_chars reads ("-", digits, ".", "e"), with the
// decimal exponent of its first non-zero digit, which tells overflow from underflow when the float range is left.
struct ScannedNumber {
  std::string text;
  std::int64_t magnitude = 0;
  bool negative = false;
};

std::optional<ScannedNumber> scan_number(std::string_view text) {
  ScannedNumber n;
  std::size_t i = skip_blanks(text);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    n.negative = text[i] == '-';
    if (n.negative) n.text += '-';
    ++i;
  }
  bool any_digit = false;
  bool seen_nonzero = false;
  std::int64_t integer_digits_count = 0;
  std::int64_t leading_fraction_zeros = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    any_digit = true;
    seen_nonzero = seen_nonzero || text[i] != '0';
    if (seen_nonzero) ++integer_digits_count;
    n.text += text[i];
  }
  if (i < text.size() && text[i] == '.') {
    n.text += '.';
    for (++i; i < text.size() && is_digit(text[i]); ++i) {
      any_digit = true;
      if (!seen_nonzero && text[i] == '0') ++leading_fraction_zeros;
      seen_nonzero = seen_nonzero || text[i] != '0';
      n.text += text[i];
    }
  }
  if (!any_digit) return std::nullopt;

  std::int64_t exponent = 0;
  if (i < text.size() && is_exponent_letter(text[i])) {
    std::size_t j = i + 1;
    const bool negative_exponent = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && is_digit(text[j])) {
      n.text += negative_exponent ? "e-" : "e";
      for (; j < text.size() && is_digit(text[j]); ++j) {
        n.text += text[j];
        exponent = std::min(exponent * 10 + (text[j] - '0'), exponent_saturation);
      }
      if (negative_exponent) exponent = -exponent;
    }
  }
  n.magnitude = (integer_digits_count > 0 ? integer_digits_count : -leading_fraction_zeros) + exponent;
  return n;
}

}  // namespace

std::string format_number(double x) {
  const float v = to_single(x);
  // Strings are built by appending: GCC 12 warns falsely (-Wrestrict) about operator+ on them here.
  std::string out = v < 0 ? "-" : " ";
  if (!std::isfinite(v)) return out.append(non_finite_word(v));
  Decimal d = exact_decimal(std::fabs(v));
  round_to_digits(d, shown_significant_digits);
  if (d.digits.empty()) return " 0";
  out += fits_fixed_form(d) ? fixed_text(d) : exponent_text(d);
  return out;
}

// The "-" takes one of the positions before the point, and the "0" before the point is shown only when a position
// is still free: "#.#" gives "-.4" for -0.4 and "##.#" gives "-0.4", so a number that fits keeps the field width.
// A value that rounds to zero has no sign ("##.#" of -0.04 gives " 0.0"). A value that does not fit gets "%" and
// all the digits it needs, never an exponent form.
std::string format_using(std::string_view format, double x) {
  const Picture picture = read_picture(format);
  const float v = to_single(x);
  if (!std::isfinite(v)) return std::string(v < 0 ? "%-" : "%").append(non_finite_word(v));

  Decimal d = exact_decimal(std::fabs(v));
  round_to_digits(d, d.point + picture.decimals);
  const bool negative = v < 0 && !d.digits.empty();
  std::string integer = integer_digits(d);
  const std::string sign = negative ? "-" : "";
  const std::size_t needed = sign.size() + integer.size();
  std::string body = sign;
  if (needed > picture.integer_positions) {
    body += integer;
    body += fraction_text(d, picture);
    return body.insert(0, 1, '%');
  }
  if (integer.empty() && needed < picture.integer_positions) integer.assign(1, '0');
  body += integer;
  body += fraction_text(d, picture);
  std::string out(picture.width - body.size(), ' ');
  out += body;
  return out;
}

double round_to(double x, int n) {
  const double scale = std::pow(10.0, n);
  return std::nearbyint(x * scale) / scale;
}

double floor_value(double x) { return std::floor(x); }

int to_integer(double x) {
  constexpr double lowest = std::numeric_limits<std::int16_t>::min();
  constexpr double highest = std::numeric_limits<std::int16_t>::max();
  if (std::isnan(x)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(x), lowest, highest));
}

// The scanner decides what counts as a number, so from_chars only ever sees a plain decimal number (no "inf",
// "nan" or hexadecimal forms) and reads it the same way in every locale, rounding straight to a float.
double leading_number(std::string_view text) {
  const auto scanned = scan_number(text);
  if (!scanned) return 0;
  const std::string& s = scanned->text;
  float value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error == std::errc::result_out_of_range) {
    const float limit = scanned->magnitude > 0 ? largest_single : 0.0f;
    return scanned->negative ? -limit : limit;
  }
  assert(error == std::errc() && end == s.data() + s.size());
  return value;
}

std::string first_field(std::string_view text) {
  const std::string_view rest = text.substr(skip_blanks(text));
  if (!rest.empty() && rest.front() == '"') {
    const std::string_view quoted = rest.substr(1);
    return std::string(quoted.substr(0, quoted.find('"')));
  }
  return std::string(rest.substr(0, rest.find(',')));
}

}  // namespace volt
