#include "sunpath/equation_of_time.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

TEST(EquationOfTimeTest, ReachesItsExtremesInFebruaryAndNovember) {
  double least = 0;
  double greatest = 0;
  int leastDay = 0;
  int greatestDay = 0;
  for (int day = 1; day <= 365; ++day) {
    const double minutes = EquationOfTimeMinutes(day);
    if (minutes < least) least = minutes, leastDay = day;
    if (minutes > greatest) greatest = minutes, greatestDay = day;
  }
  EXPECT_NEAR(least, -14.2, 0.1);
  EXPECT_NEAR(greatest, 16.4, 0.1);
  EXPECT_GE(leastDay, 40);  // from 9 to 19 February
  EXPECT_LE(leastDay, 50);
  EXPECT_GE(greatestDay, 300);  // from 27 October to 6 November
  EXPECT_LE(greatestDay, 310);
}

// The astronomical value at noon UT of dates of 2026, from the low-precision solar coordinates
// of Meeus's Astronomical Algorithms (the NOAA solar calculator's), worked out apart from the
// program: the series keeps within 35 seconds of it all year.
TEST(EquationOfTimeTest, KeepsCloseToTheAstronomicalValue) {
  struct Case {
    int dayNumber;
    double minutes;
  };
  for (const Case& c :
       {Case{42, -14.23}, Case{45, -14.16}, Case{105, -0.02}, Case{134, 3.64}, Case{164, -0.10},
        Case{207, -6.56}, Case{244, -0.02}, Case{307, 16.49}, Case{359, -0.06}}) {
    EXPECT_NEAR(EquationOfTimeMinutes(c.dayNumber), c.minutes, 35.0 / 60) << c.dayNumber;
  }
}

TEST(EquationOfTimeTest, RepeatsEveryYear) {
  for (double day : {1.0, 45.5, 200.25, 365.0}) {
    EXPECT_NEAR(EquationOfTimeMinutes(day + 365), EquationOfTimeMinutes(day), 1e-9) << day;
  }
}

}  // namespace
}  // namespace korumba
