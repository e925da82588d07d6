#include "sunpath/dated_sun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korumba {
namespace {

double TurnBetween(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// Each day of a year around each date, against the sun computed in full on that day: across a
// leap year, the century's ends and the range's, where ΔT changes fastest.
TEST(SunThroughYearTest, EachDayAgreesWithTheSunComputedInFull) {
  for (int year : {1900, 2024, 2026, 2100, 2200}) {
    SunThroughYear sunOfYear(year);
    const double newYear = JulianDayOfDate(year, 1, 1);
    for (int dayOfYear = 1; dayOfYear <= DaysInYear(year); ++dayOfYear) {
      const SunAroundDay days = sunOfYear.Next();
      const double julianDay = newYear + dayOfYear - 1;
      ASSERT_EQ(days.JulianDay(), julianDay);
      for (int offset : {-1, 0, 1}) {
        const GeocentricSun& held = offset < 0    ? days.Before()
                                    : offset == 0 ? days.On()
                                                  : days.After();
        const double instant = julianDay + offset;
        const GeocentricSun full = ComputeGeocentricSun(instant, DeltaTSeconds(instant));
        const std::string where = std::to_string(year) + " day " + std::to_string(dayOfYear);
        EXPECT_LT(TurnBetween(held.rightAscensionDegrees, full.rightAscensionDegrees), 1e-4)
            << where;
        EXPECT_NEAR(held.declinationDegrees, full.declinationDegrees, 1e-4) << where;
        EXPECT_LT(TurnBetween(held.siderealTimeDegrees, full.siderealTimeDegrees), 1e-4) << where;
        EXPECT_NEAR(held.distanceAu, full.distanceAu, 1e-6) << where;
        EXPECT_NEAR(held.equationOfTimeMinutes, full.equationOfTimeMinutes, 1e-3) << where;
      }
    }
  }
}

}  // namespace
}  // namespace korumba
