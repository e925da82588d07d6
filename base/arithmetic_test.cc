/*
 * Checks the arithmetic helpers at the edges of their ranges: the last double that still rounds to
 * a finite single, both zeros, infinities and NaN. Most faults are observed through FaultNumber,
 * whose result is compared with the expected error number; the last test catches the Fault itself
 * to read its location.
 */
#include "base/arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "base/fault.h"
#include "tests/support/fault_number.h"

namespace korumba {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// Half a unit in the last place above the largest single: from here on a double rounds to
// infinity.
const double overflowThreshold = FLT_MAX + std::ldexp(1.0, 103);

TEST(SingleTest, RoundsToTheNearestSingle) {
  struct Case {
    double value;
    float single;
  };
  // 1e-45 is about 0.71 of the smallest subnormal single, 1.4e-45, so it rounds up to it rather
  // than to zero.
  const Case cases[] = {
      {0.1, 0.1f},
      {-3.141592, -3.141592f},
      {FLT_MAX, FLT_MAX},
      {std::nextafter(overflowThreshold, 0.0), FLT_MAX},
      {-std::nextafter(overflowThreshold, 0.0), -FLT_MAX},
      {1e-50, 0.0f},  // underflow is not a fault
      {1e-45, std::numeric_limits<float>::denorm_min()},
  };
  for (const Case& c : cases) EXPECT_EQ(c.single, RoundToSingle(c.value)) << c.value;
}

TEST(SingleTest, BeyondTheRangeOfASingleIsError6) {
  // overflowThreshold lies midway between FLT_MAX and 2^128, and the tie goes to the even one,
  // which is out of range.
  for (double value :
       {overflowThreshold, -overflowThreshold, 1e39, infinity, -infinity, std::nan("")}) {
    EXPECT_EQ(overflowError, FaultNumber([&] { RoundToSingle(value); })) << value;
  }
}

TEST(SquareRootTest, RootsOfNonNegativeValues) {
  EXPECT_EQ(2.0, SquareRoot(4.0));
  EXPECT_EQ(0.0, SquareRoot(0.0));
  // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign bit is checked.
  EXPECT_TRUE(std::signbit(SquareRoot(-0.0)));
}

TEST(SquareRootTest, NegativeOrNotANumberIsError5) {
  for (double value : {-1.0, -1e-300, -infinity, std::nan("")}) {
    EXPECT_EQ(illegalFunctionCall, FaultNumber([&] { SquareRoot(value); })) << value;
  }
}

TEST(DivideTest, DividesAndFaultsOnAZeroDenominator) {
  EXPECT_EQ(-2.5, Divide(-5, 2));
  EXPECT_EQ(0.0, Divide(0, 7));
  for (double numerator : {1.0, 0.0, -3.0}) {
    for (double zero : {0.0, -0.0}) {
      EXPECT_EQ(divisionByZero, FaultNumber([&] { Divide(numerator, zero); }))
          << numerator << " / " << zero;
    }
  }
}

TEST(SignTest, GivesMinusOneZeroOrOne) {
  struct Case {
    double value;
    int sign;
  };
  const Case cases[] = {{2.5, 1},    {-0.1, -1},      {0.0, 0},  {-0.0, 0},
                        {5e-324, 1}, {-infinity, -1}, {1e300, 1}};
  for (const Case& c : cases) EXPECT_EQ(c.sign, Sign(c.value)) << c.value;
}

TEST(ArithmeticFaultTest, CarriesTheLineOfTheCall) {
  // Divide stands two lines below this one; a line added between them breaks the sum.
  const unsigned callLine = __LINE__ + 2;
  try {
    Divide(1, 0);
    ADD_FAILURE() << "no fault";
  } catch (const Fault& fault) {
    EXPECT_EQ(callLine, fault.location);
  }
}

}  // namespace
}  // namespace korumba
