#include "sunpath/dated_sun_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sunpath/solar_position.h"

namespace korumba {
namespace {

constexpr double degree = std::numbers::pi / 180;

// The curves of 2026 at Buenos Aires: the solstice's one date, and pairs of dates with the sun
// at the same declination, as PyEphem gives it at their noons (22 March 0.809°, 20 September
// 0.912°: a day's change of the equinox apart).
TEST(DatedSunPathTest, PairsTheDatesOfACurveByTheSunsDeclination) {
  const DayCurveDates solstice = DatesOfDayCurve(1, 2026, -58.38);
  EXPECT_EQ(solstice.first, (YearDate{2026, 12, 20}));
  EXPECT_FALSE(solstice.second);
  const DayCurveDates equinox = DatesOfDayCurve(10, 2026, -58.38);
  EXPECT_EQ(equinox.first, (YearDate{2026, 3, 22}));
  ASSERT_TRUE(equinox.second);
  EXPECT_EQ(*equinox.second, (YearDate{2026, 9, 20}));
  // Every pair of every year lies within a day's change of the declination.
  for (int year : {1900, 2026, 2200}) {
    for (int index = 1; index <= 19; ++index) {
      const DayCurveDates dates = DatesOfDayCurve(index, year, 0);
      if (!dates.second) continue;
      const auto declination = [](YearDate date) {
        const double noon = JulianDayOfDate(date.year, date.month, date.day) + 0.5;
        return ComputeGeocentricSun(noon, DeltaTSeconds(noon)).declinationDegrees;
      };
      EXPECT_LT(std::fabs(declination(dates.first) - declination(*dates.second)), 0.2)
          << year << " " << index;
    }
  }
}

// The noon sun of the December solstice at 34.6° S stands 90° - |φ - δ| high, with PyEphem's
// declination on 20 December 2026 (-23.432°) and 0.003° of refraction at that height; due north
// of a southern site, the table's azimuth 0.
TEST(DatedSunPathTest, DrawsTheRealSunOfTheCurvesDates) {
  const PassValues values = MakePassValues(34.6f);
  const SunPathTable table = ComputeDatedSunPathTable(values, -58.38, 2026);
  const double noonAltitude = table.sunAltitude[48][1] * values.radToDeg;
  EXPECT_NEAR(noonAltitude, 90 - (34.6 - 23.432) + 0.0034, 0.003);
  EXPECT_NEAR(table.sunAzimuth[48][1] * values.radToDeg, 0, 1e-3);
  // Morning in the east (negative), below the horizon at midnight.
  EXPECT_LT(table.sunAzimuth[36][1], 0);
  EXPECT_EQ(table.sunAltitude[96][1], belowHorizon);
  // The equinox curve's noon at the mean of its dates' declinations.
  EXPECT_NEAR(table.sunAltitude[48][10] * values.radToDeg, 90 - 34.6 - (0.809 + 0.912) / 2 + 0.012,
              0.01);
  EXPECT_NEAR(std::sin(table.sunAltitude[48][10]), std::sin((90 - 34.6 - 0.86) * degree), 1e-3);
}

}  // namespace
}  // namespace korumba
