// Which pi and which precision of a step the pages compute with. The pages use the program's own pi,
// 3.1415927 in single precision, not the exact one; the inductance step of the XL page is the single-precision
// 0.01, that of the circuit pages and the series L-C page the double 0.01. The cases are chosen where the two
// choices give different stored values, so that unifying the constants cannot change a shown digit unnoticed.

#include <gtest/gtest.h>

#include <numbers>

#include "shell/coil_and_capacitor.h"
#include "topics/circuits/parallel_page.h"
#include "topics/circuits/series_page.h"
#include "topics/reactance/series_lc_values.h"
#include "topics/reactance/xl_page.h"

namespace volt {
namespace {

// XL = 2 pi f L at f = 110 Hz, L = 0.2 H, and Xc = 1 / (2 pi f C) at C = 0.12 uF.
constexpr float xl_with_program_pi = 138.230087f;
constexpr float xl_with_exact_pi = 138.230072f;
constexpr float xc_with_program_pi = 12057.1924f;
constexpr float xc_with_exact_pi = 12057.1934f;

TEST(PagePrecision, ReactancesUseTheProgramsPi) {
  ASSERT_EQ(static_cast<float>(2 * std::numbers::pi * 110 * double{0.2f}), xl_with_exact_pi);
  ASSERT_EQ(static_cast<float>(1 / (2 * std::numbers::pi * 110 * double{1.2e-7f})), xc_with_exact_pi);
  const CircuitSettings circuit{.voltage = 100, .frequency = 110, .resistance = 1000};
  EXPECT_EQ(compute_series_rl(circuit, 0.2f).xl, xl_with_program_pi);
  EXPECT_EQ(compute_series_rc(circuit, 1.2e-7f).xc, xc_with_program_pi);
  EXPECT_EQ(compute_parallel_rl(circuit, 0.2f).x, xl_with_program_pi);
  EXPECT_EQ(compute_parallel_rc(circuit, 1.2e-7f).x, xc_with_program_pi);
  const SeriesLcReactances lc = series_lc_reactances({.inductance = 0.2f, .capacitance = 1.2e-7f}, 110);
  EXPECT_EQ(lc.xl, xl_with_program_pi);
  EXPECT_EQ(lc.xc, xc_with_program_pi);
}

// From L = 0.0477975085 H one step up is 0.0577975065 with the single-precision step, 0.0577975102 with the
// double one.
TEST(PagePrecision, TheXlPageStepsLInSinglePrecisionTheOtherPagesInDouble) {
  constexpr float start = 0.0477975085f;
  ReactancePageValues xl_page;
  xl_page.element = start;
  inductance_up(xl_page);
  EXPECT_EQ(xl_page.element, 0.0577975065f);
  CoilAndCapacitor parts{.inductance = start, .capacitance = 1e-7f};
  inductance_up(parts);
  EXPECT_EQ(parts.inductance, 0.0577975102f);
}

}  // namespace
}  // namespace volt
