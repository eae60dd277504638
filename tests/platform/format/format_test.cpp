/*
 * Checks how numbers become text, how text becomes numbers, and how values are rounded to a place,
 * down to a whole number or to sixteen bits. Most tests are tables: a row holds an input and its
 * exact result, and a loop or one of the two helpers below runs them all, naming the failing row.
 * Values are written as doubles, but formatting and reading work on the single-precision value, so
 * several expected texts differ from what the literal suggests. The formatting functions round
 * ties away from zero, whereas round_to and to_integer round them to even.
 */
#include "platform/format/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace volt {
namespace {

// Widening a float to double is exact, so this can serve both as an input and as the exact result
// expected when reading a number is clamped.
constexpr double largest_single = std::numeric_limits<float>::max();
constexpr double infinity = std::numeric_limits<double>::infinity();
const double not_a_number = std::nan("");

// The expected text is compared whole, so leading blanks and a leading percent sign are part of
// the result.
struct PictureCase {
  std::string_view format;
  double value;
  std::string_view expected;
};

// EXPECT_EQ lets the remaining rows run after a failure, so one run shows all the broken formats.
void expect_pictures(const std::vector<PictureCase>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(format_using(c.format, c.value), c.expected) << "format \"" << c.format << "\" of " << c.value;
}

// The first character of the expected text is the sign position: a blank or a minus.
struct GeneralCase {
  double value;
  std::string_view expected;
};

void expect_general(const std::vector<GeneralCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(format_number(c.value), c.expected) << "value " << c.value;
}

// The single-precision value the program would hold, as a double.
double single(double x) { return static_cast<double>(static_cast<float>(x)); }

// The width is the length of the format, point included. "##.#" is four wide and "3.1" takes
// three, so one blank goes in front; a minus uses up a position as a digit does.
TEST(FormatUsing, FittingValuesAreRightAlignedWithBlanks) {
  expect_pictures({
      {"###", 80, " 80"},
      {"##.#", 3.14159, " 3.1"},
      {"##", -5, "-5"},
      {"###", 0, "  0"},
      {"###.#", 37, " 37.0"},
      {"##.##", 53.06, "53.06"},
      {"####.#", 159.15494, " 159.2"},
      {"#####.#", 12345.6, "12345.6"},
      {"##.###", 1.5, " 1.500"},
      {"####", 7, "   7"},
      {"###.#", -37, "-37.0"},
  });
}

// The zero needs a position of its own: "##.#" has room for minus and zero in "-0.4", while ".##"
// has none before the point and gives ".50".
TEST(FormatUsing, ValuesBelowOneShowAZeroWhenAPositionIsFree) {
  expect_pictures({
      {"#.##", 0.5, "0.50"},
      {"#.###", 0.0625, "0.063"},
      {"##.#", 0.25, " 0.3"},
      {"##.#", -0.4, "-0.4"},
      {".##", 0.5, ".50"},
  });
}

// With one position, the zero gives way to the minus, and the value still counts as fitting,
// without a percent sign.
TEST(FormatUsing, MinusTakesTheOnlyPositionBeforeThePoint) {
  expect_pictures({
      {"#.#", -0.4, "-.4"},
      {"#.##", -0.5, "-.50"},
      {"#.##", -0.125, "-.13"},
      {"##.##", -0.125, "-0.13"},
  });
}

TEST(FormatUsing, RoundsHalfAwayFromZeroOnTheExactSingle) {
  expect_pictures({
      {"#.##", 2.675, "2.67"},   // 2.67499995...
      {"#.##", 0.125, "0.13"},   // exact tie
      {"###", 98.75, " 99"},     // exact tie
      {"###", 2.5, "  3"},       // exact tie, not to even
      {"###", -2.5, " -3"},      // exact tie, away from zero
      {"#.##", 1.005, "1.00"},   // 1.00499999...
      {"#.##", 0.005, "0.00"},   // 0.00499999...
      {"#.##", 0.0051, "0.01"},
      {"#.#", 0.06, "0.1"},      // the first kept place is the rounded one
  });
}

// Rounding the double would give 0.1 and 1.4 for the first two rows.
TEST(FormatUsing, RoundsTheSingleNotTheDouble) {
  // As doubles these are just below the tie (0.1499999..., 1.4499999...); as singles just above it.
  expect_pictures({
      {"#.#", 0.15, "0.2"},
      {"#.#", 1.45, "1.5"},
      // And the other way round: 9.95 as a single is 9.9499998...
      {"#.#", 9.95, "9.9"},
  });
}

// Whether a value fits is decided after rounding: 9.96 has one digit before the point, but becomes
// 10.0 and so overflows "#.#".
TEST(FormatUsing, RoundingCarriesIntoANewDigit) {
  expect_pictures({
      {"#.#", 0.96, "1.0"},
      {"#.##", 0.996, "1.00"},
      {"##.#", 9.96, "10.0"},
      {"#.#", 9.96, "%10.0"},
      {"###.#", 999.96, "%1000.0"},
      {"##", 99.5, "%100"},
  });
}

// An overflowing value keeps the decimals of its format but gets no padding, and large ones are
// written out in full without an exponent. The digits of 1e30 are those of the nearest single,
// hence the tail after the first zeros.
TEST(FormatUsing, ValuesThatDoNotFitGetPercentAndAllTheirDigits) {
  expect_pictures({
      {"###", 1000, "%1000"},
      {"#", -5, "%-5"},
      {"##.#", -10, "%-10.0"},
      {"#.#", -1, "%-1.0"},
      {".##", 1.5, "%1.50"},
      {".#", -0.4, "%-.4"},
      {"##.##", 123.456, "%123.46"},
      {"###", 1e30, "%1000000015047466219876688855040"},
      {"##.#", 1e30, "%1000000015047466219876688855040.0"},
      {"###", largest_single, "%340282346638528859811704183484516925440"},
  });
}

// The sign has to be decided after rounding. Taken from the input, -0.04 in "#.#" would use the
// only position for a minus and lose its zero.
TEST(FormatUsing, ValuesRoundingToZeroHaveNoSign) {
  expect_pictures({
      {"#.#", -0.04, "0.0"},
      {"##.#", -0.04, " 0.0"},
      {"###", -0.4, "  0"},
      {"#.#", -0.0, "0.0"},
      {"#.##", -1e-45, "0.00"},
  });
}

// The percent sign appears even where the word would fit, as with "nan" in three positions.
TEST(FormatUsing, NonFiniteValuesGetPercentAndAWord) {
  expect_pictures({
      {"###", not_a_number, "%nan"},
      {"#.##", infinity, "%inf"},
      {"#.##", -infinity, "%-inf"},
      {"###", 1e39, "%inf"},  // beyond the single range
      {"###", -1e300, "%-inf"},
  });
}

TEST(FormatNumber, FixedFormHasNoTrailingZerosAndNoZeroBeforeThePoint) {
  expect_general({
      {0, " 0"},
      {-0.0, " 0"},
      {45, " 45"},
      {100, " 100"},
      {90, " 90"},
      {0.5, " .5"},
      {-0.25, "-.25"},
      {-37.5, "-37.5"},
      {1.1, " 1.1"},  // 1.10000002... as a single
      {0.1 + 0.2, " .3"},
      {3.14159, " 3.14159"},
      {9999999, " 9999999"},
  });
}

// A zero before the point is not a significant digit, so 1/3 shows seven threes. 1234567.5 is held
// exactly by a single, which makes it a true tie that goes up to 1234568.
TEST(FormatNumber, KeepsSevenSignificantDigitsRoundedHalfAwayFromZero) {
  expect_general({
      {1.0 / 3, " .3333333"},
      {2.0 / 3, " .6666667"},
      {-2.0 / 3, "-.6666667"},
      {1234567.5, " 1234568"},  // exact tie
      {123456.75, " 123456.8"},  // exact tie
      {-123456.75, "-123456.8"},
      {123.45675, " 123.4567"},  // 123.456749 as a single
      {0.1234567, " .1234567"},
  });
}

// Two conditions must hold for the fixed form: 0.001 needs few decimals but lies below a
// hundredth, and 0.01234567 is large enough but needs eight decimals.
TEST(FormatNumber, SmallValuesDownToAHundredthStayFixedWhileSevenDecimalsSuffice) {
  expect_general({
      {0.01, " .01"},
      {0.0123, " .0123"},
      {0.0123456, " .0123456"},
      {-0.05, "-.05"},
      {0.01234567, " 1.234567E-02"},  // would need 8 decimals
      {0.09999999, " 9.999999E-02"},
      {0.009999, " 9.999E-03"},
      {0.001, " 1E-03"},
  });
}

// The form is chosen from the single, not the double: near ten million singles are 1 apart, so
// 9999999.6 is already 10000000 and has eight digits.
TEST(FormatNumber, ExponentFormBeyondSevenDigits) {
  expect_general({
      {12345678, " 1.234568E+07"},
      {1e7, " 1E+07"},
      {-1e7, "-1E+07"},
      {9999999.6, " 1E+07"},  // the single is 10000000
      {99999999, " 1E+08"},   // the single is 100000000
      {0.00001, " 1E-05"},    // 9.99999997e-06 as a single, rounds up to 1E-05
      {0.0001234, " 1.234E-04"},
      {1e30, " 1E+30"},
      {largest_single, " 3.402823E+38"},
      {1e-45, " 1.401298E-45"},  // the smallest subnormal single
  });
}

TEST(FormatNumber, NonFiniteValuesGiveAWord) {
  expect_general({
      {not_a_number, " nan"},
      {infinity, " inf"},
      {-infinity, "-inf"},
      {1e39, " inf"},
      {1e-50, " 0"},  // below the single range
  });
}

// 2.5 gives 2 here but "  3" through the format "###". A negative place rounds left of the point:
// -2 takes 1234.5 to whole hundreds.
TEST(RoundTo, RoundsTiesToEvenAtTheGivenPlace) {
  EXPECT_EQ(round_to(2.5, 0), 2);
  EXPECT_EQ(round_to(3.5, 0), 4);
  EXPECT_EQ(round_to(-1.5, 0), -2);
  // Results such as 1.2 have no exact binary form, so these comparisons allow a few units in the
  // last place.
  EXPECT_DOUBLE_EQ(round_to(1.25, 1), 1.2);
  EXPECT_DOUBLE_EQ(round_to(3.14159, 2), 3.14);
  EXPECT_DOUBLE_EQ(round_to(1234.5, -2), 1200);
}

// Cutting off the decimals would turn -0.5 into 0; going down gives -1.
TEST(FloorValue, GoesDownForNegativeValues) {
  EXPECT_EQ(floor_value(-0.5), -1);
  EXPECT_EQ(floor_value(-2), -2);
  EXPECT_EQ(floor_value(2.99), 2);
}

// 32767.5 would round to the even 32768, which sixteen signed bits cannot hold, so it is clamped
// to 32767. A NaN is neither above nor below a limit and gives 0.
TEST(ToInteger, RoundsTiesToEvenAndClampsToSixteenBits) {
  const struct {
    double value;
    int expected;
  } cases[] = {
      {2.5, 2},          {3.5, 4},           {-2.5, -2},          {-3.5, -4},         {0.49, 0},
      {32767.4, 32767},  {32767.5, 32767},   {40000, 32767},      {-40000, -32768},   {1e300, 32767},
      {infinity, 32767}, {-infinity, -32768}, {not_a_number, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(to_integer(c.value), c.expected) << "value " << c.value;
}

// An exponent may start with e or d in either case, but counts only if digits follow: "1e+" is 1.
// A blank ends the number, so "1 e3" is 1 as well.
TEST(LeadingNumber, TakesTheNumberAtTheStartAndIgnoresTheRest) {
  const struct {
    std::string_view text;
    double expected;
  } cases[] = {
      {"12abc", 12},      {"  -3.5x", -3.5}, {"\t7", 7},     {".5", 0.5},     {"-.5", -0.5},     {"5.", 5},
      {"+5", 5},          {"1e3", 1000},     {"1E3", 1000},  {"1d2", 100},    {"2D+1", 20},      {"1e", 1},
      {"1e+", 1},         {"1e-x", 1},       {"1,5", 1},     {" 2 3", 2},     {"007", 7},        {"1.2.3", 1.2},
      {"2.5e-1", 0.25},   {"0x10", 0},       {"1 e3", 1},
  };
  // Rows such as 1.2 have no exact single, so the expected value is narrowed the same way before
  // comparing.
  for (const auto& c : cases)
    EXPECT_EQ(leading_number(c.text), single(c.expected)) << "text \"" << c.text << "\"";
}

// "inf" and "nan" are refused although the C library's strtod accepts them, and an exponent
// without digits before it, as in "-.e5", is no number.
TEST(LeadingNumber, TextWithoutANumberGivesZero) {
  for (std::string_view text : {"abc", "", "   ", "++5", "-", "+", ".", "-.e5", "e5", "inf", "nan", "-infinity"})
    EXPECT_EQ(leading_number(text), 0) << "text \"" << text << "\"";
}

TEST(LeadingNumber, GivesWhatASingleWouldHold) {
  EXPECT_EQ(leading_number("0.1"), single(0.1));
  EXPECT_EQ(leading_number("1D-2"), single(0.01));
  EXPECT_EQ(leading_number("1e-40"), single(1e-40));  // subnormal, kept
  EXPECT_EQ(leading_number("3.4028235e38"), largest_single);
  EXPECT_EQ(leading_number("0000000000000000000000000000000000000000000000000001e-3"), single(0.001));
}

// Size depends on digits and exponent together: ".000001e50" is 1e44 and too large, while
// "1000000e-52" is 1e-46 and below half the smallest single. Very long exponents must not overflow
// an integer while being read. The zero rows also accept a negative zero, which compares equal.
TEST(LeadingNumber, BeyondTheSingleRangeGivesTheLargestSingleNeverInfinity) {
  const struct {
    std::string_view text;
    double expected;
  } cases[] = {
      {"1e39", largest_single},
      {"-1e39", -largest_single},
      {"3.5e38", largest_single},
      {"1e99999999999999999999", largest_single},
      {"1000000000000000000000000000000000000000000000000000000000000", largest_single},
      {".000001e50", largest_single},  // the leading zeros count against the exponent
      {"1e-99", 0},
      {"-1e-99999999999999999999", 0},
      {"1000000e-52", 0},  // the digits count towards the exponent
  };
  for (const auto& c : cases) EXPECT_EQ(leading_number(c.text), c.expected) << "text \"" << c.text << "\"";
}

// Blanks are dropped only at the front, so "j ,x" keeps the one before the comma. A quote that
// does not open the field is ordinary text and does not protect a comma.
TEST(FirstField, TakesTheTextUpToTheFirstCommaWithoutLeadingBlanks) {
  const struct {
    std::string_view text;
    std::string_view expected;
  } cases[] = {
      {" j", "j"},         {"j,x", "j"},      {"  j", "j"},   {" j,x", "j"},  {"\tj", "j"},  {"", ""},
      {",x", ""},          {"j ,x", "j "},    {"a b", "a b"}, {"a\"b,c\"", "a\"b"},
  };
  for (const auto& c : cases) EXPECT_EQ(first_field(c.text), c.expected) << "text \"" << c.text << "\"";
}

// Blanks inside the quotes stay, and a quote left open runs to the end of the text.
TEST(FirstField, AQuotedFieldKeepsItsCommasAndLosesItsQuotes) {
  const struct {
    std::string_view text;
    std::string_view expected;
  } cases[] = {
      {"\"a,b\",c", "a,b"}, {"  \"q\"", "q"}, {"\"open, ended", "open, ended"}, {"\"\"", ""}, {"\" x \"", " x "},
  };
  for (const auto& c : cases) EXPECT_EQ(first_field(c.text), c.expected) << "text \"" << c.text << "\"";
}

}  // namespace
}  // namespace volt
