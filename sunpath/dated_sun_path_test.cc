#include "sunpath/dated_sun_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "base/angles.h"
#include "sunpath/site.h"
#include "sunpath/site_clock.h"
#include "sunpath/solar_position.h"

namespace korumba {
namespace {

// The curves of 2026 at Buenos Aires: the solstice's one date, and pairs of dates with the sun
// at the same declination, as PyEphem gives it at their noons (22 March 0.809°, 20 September
// 0.912°: a day's change of the equinox apart).
TEST(DatedSunPathTest, PairsTheDatesOfACurveByTheSunsDeclination) {
  const std::vector<DayCurveDates> curves = DatesOfDayCurves(2026, -58.38);
  ASSERT_EQ(curves.size(), 19u);
  const DayCurveDates& solstice = curves[0];
  EXPECT_EQ(solstice.first, (YearDate{2026, 12, 20}));
  EXPECT_FALSE(solstice.second);
  const DayCurveDates& equinox = curves[9];
  EXPECT_EQ(equinox.first, (YearDate{2026, 3, 22}));
  ASSERT_TRUE(equinox.second);
  EXPECT_EQ(*equinox.second, (YearDate{2026, 9, 20}));
  // Every pair of every year lies within a day's change of the declination.
  for (int year : {1900, 2026, 2200}) {
    const std::vector<DayCurveDates> yearCurves = DatesOfDayCurves(year, 0);
    for (int index = 1; index <= 19; ++index) {
      const DayCurveDates& dates = yearCurves[index - 1];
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

// The other date of each curve is, of the eleven days around the table's other date, one whose
// noon declination is nearest to that of the curve's first date, as looking at every one of them
// in full finds it, or as near to 0.003° (each declination is taken, within 0.0015°, between
// full computations every 10 days); the curve's declination is the mean of its dates' within
// 0.0015°: in every year
// at the prime meridian, and in some at the ends of the longitudes, whose noons are half a day
// away.
TEST(DatedSunPathTest, PairsEachCurveWithTheNearestDeclinationOfItsDays) {
  constexpr double interpolated = 0.0015;
  const auto noonDeclination = [](YearDate date, double eastLongitude) {
    const double noon =
        JulianDayOfDate(date.year, date.month, date.day) + 0.5 - eastLongitude / 360;
    return ComputeGeocentricSun(noon, DeltaTSeconds(noon)).declinationDegrees;
  };
  for (int year = 1900; year <= 2200; ++year) {
    for (double eastLongitude : {0.0, -179.9, 179.9}) {
      if (eastLongitude != 0 && year % 10 != 0) continue;
      const std::vector<DayCurveDates> curves = DatesOfDayCurves(year, eastLongitude);
      for (int index = 1; index <= 19; ++index) {
        const DayCurveDates& dates = curves[index - 1];
        const double own = noonDeclination(dates.first, eastLongitude);
        const std::optional<CalendarDate> other = SameCurveDate(static_cast<float>(index));
        ASSERT_EQ(other.has_value(), dates.second.has_value()) << index;
        if (!other) {
          EXPECT_NEAR(dates.declination, own, interpolated) << year << " " << index;
          continue;
        }
        const long around = UnixDayOf({year, other->month, other->day});
        double nearest = 180;
        for (long day = around - 5; day <= around + 5; ++day) {
          nearest = std::min(nearest,
                             std::fabs(noonDeclination(DateOfUnixDay(day), eastLongitude) - own));
        }
        const double second = noonDeclination(*dates.second, eastLongitude);
        EXPECT_LE(std::fabs(second - own), nearest + 2 * interpolated)
            << year << " " << eastLongitude << " " << index;
        EXPECT_NEAR(dates.declination, (second + own) / 2, interpolated) << year << " " << index;
      }
    }
  }
}

// The noon sun of the December solstice at 34.6° S stands 90° - |φ - δ| high, with PyEphem's
// declination on 20 December 2026 (-23.432°) and 0.003° of refraction at that height; due north
// of a southern site, the table's azimuth 0.
TEST(DatedSunPathTest, DrawsTheRealSunOfTheCurvesDates) {
  const PassValues values = MakePassValues(34.6f);
  const SunPathTable table = ComputeDatedSunPathTable(values, DatesOfDayCurves(2026, -58.38));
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

// The night's quarters, known without locating the sun, are those where the sun located from the
// site is not above the horizon, at every latitude, the polar days and nights too.
TEST(DatedSunPathTest, PutsBelowTheHorizonJustTheQuartersWithoutSun) {
  const std::vector<DayCurveDates> dates = DatesOfDayCurves(2026, 0);
  for (double latitude = -90; latitude <= 90; latitude += 0.5) {
    const PassValues values = MakePassValues(static_cast<float>(latitude));
    const SunPathTable table = ComputeDatedSunPathTable(values, dates);
    const SolarSite site{NorthLatitudeOfTyped(values.latitude * values.radToDeg), 0};
    for (int d = 1; d <= 19; ++d) {
      for (int q = 1; q <= 96; ++q) {
        const GeocentricSun sun{0, dates[d - 1].declination, 15 * (q / 4.0 - 12), 1, 0};
        EXPECT_EQ(table.sunAltitude[q][d] == belowHorizon,
                  LocateSun(sun, site).altitudeDegrees <= 0)
            << latitude << " " << d << " " << q;
      }
    }
  }
}

}  // namespace
}  // namespace korumba
