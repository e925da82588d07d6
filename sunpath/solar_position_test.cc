#include "sunpath/solar_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korumba {
namespace {

constexpr double secondInDays = 1.0 / 86400;

double JulianDayAt(int year, int month, int day, double hoursUt) {
  return JulianDayOfDate(year, month, day) + hoursUt / 24;
}

// The difference of two bearings the short way round.
double BearingDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// Reda and Andreas's own example: Golden, Colorado, 2003-10-17 at 12:30:30 local standard
// time (UT-7), 1830.14 m high, 820 mbar and 11 °C, with ΔT of 67 s.
TEST(SolarPositionTest, GivesThePapersExample) {
  const SolarSite golden{39.742476, -105.1786, 1830.14, 820, 11};
  const double julianDay = JulianDayAt(2003, 10, 17, 19.5 + 30.0 / 3600);
  EXPECT_NEAR(julianDay, 2452930.312847, 1e-6);
  const GeocentricSun geocentric = ComputeGeocentricSun(julianDay, 67);
  EXPECT_NEAR(geocentric.distanceAu, 0.9965422974, 1e-9);
  EXPECT_NEAR(geocentric.rightAscensionDegrees, 202.22741, 1e-5);
  EXPECT_NEAR(geocentric.declinationDegrees, -9.31434, 1e-5);
  EXPECT_NEAR(geocentric.siderealTimeDegrees, 318.5119, 1e-4);
  const SolarPosition sun = ComputeSolarPosition(julianDay, 67, golden);
  EXPECT_NEAR(90 - sun.altitudeDegrees, 50.11162, 1e-5);
  EXPECT_NEAR(sun.azimuthDegrees, 194.34024, 1e-5);
  EXPECT_NEAR(sun.equationOfTimeMinutes, 14.641503, 1e-5);
}

// Apparent positions for 1010 hPa and 10 °C at sea level, from PyEphem 4.1.4 (Sun().compute on
// an Observer with those pressure and temperature; the declination from Sun(date) alone).
TEST(SolarPositionTest, AgreesWithAnIndependentEphemeris) {
  struct Case {
    int year, month, day;
    double hoursUt, northLatitude, eastLongitude;
    double altitude, azimuth, declination;
  };
  const Case cases[] = {
      {2026, 10, 14, 11 + 50 / 60.0, 40.4168, -3.7038, 41.28248, 176.43570, -8.25317},
      {2026, 6, 21, 16, -34.6037, -58.3816, 31.97217, 358.75110, 23.43758},
      {1900, 3, 1, 8.25, -1.2921, 36.8219, 66.61237, 106.59036, -7.70279},
      {2200, 6, 21, 22.5, 64.8378, -147.7164, 48.15154, 192.70873, 23.40978},
      {2027, 2, 10, 3, -77.8419, 166.6863, 25.10859, 329.71905, NAN},
      {2024, 1, 15, 13, 78.2232, 15.6267, -10.70657, 206.75622, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day) + " at " + std::to_string(c.northLatitude));
    const SolarSite site{c.northLatitude, c.eastLongitude};
    const SolarPosition sun =
        ComputeSolarPosition(JulianDayAt(c.year, c.month, c.day, c.hoursUt), site);
    EXPECT_NEAR(sun.altitudeDegrees, c.altitude, 0.003);
    EXPECT_NEAR(BearingDifference(sun.azimuthDegrees, c.azimuth), 0, 0.003);
    if (!std::isnan(c.declination)) {
      EXPECT_NEAR(sun.declinationDegrees, c.declination, 0.001);
    }
  }
}

// The equation of time against the transit at Greenwich from the same ephemeris: 12 h less the
// transit, -14.175 min on 11 February 2026 and 16.447 on 3 November.
TEST(SolarPositionTest, EquationOfTimeRunsAsTheTransitsAtGreenwich) {
  const SolarSite greenwich{0, 0};
  EXPECT_NEAR(ComputeSolarPosition(JulianDayAt(2026, 2, 11, 12.2), greenwich).equationOfTimeMinutes,
              -14.175, 0.01);
  EXPECT_NEAR(ComputeSolarPosition(JulianDayAt(2026, 11, 3, 11.7), greenwich).equationOfTimeMinutes,
              16.447, 0.01);
}

// Transit, sunrise and sunset of the sun's centre seen from the site at -50′ (PyEphem's
// next_transit from local mean midnight, previous_rising and next_setting with use_center,
// horizon -0:50 and no refraction of its own), to two seconds; the polar days and nights as
// PyEphem's AlwaysUp/NeverUp.
TEST(SolarPositionTest, RisesTransitsAndSetsAsAnIndependentEphemeris) {
  struct Case {
    int year, month, day;
    double northLatitude, eastLongitude;
    const char* transit;  // hh:mm:ss.sss on the date, UT; the rise and set the same, with
    const char* rise;     // a day of -1 or 1 in front where they fall on another date, and
    const char* set;      // empty where the sun stays up or down
  };
  const Case cases[] = {
      {2026, 3, 20, -34.6037, -58.3816, "16:00:54.829", "09:56:43.897", "22:04:32.649"},
      {2026, 6, 21, 51.5074, -0.1278, "12:02:19.722", "03:43:05.889", "20:21:33.221"},
      {2026, 12, 21, 64.8378, -147.7164, "21:49:08.012", "19:58:26.004", "23:39:50.087"},
      {1900, 1, 1, 40.4168, -3.7038, "12:18:29.448", "07:38:15.361", "16:58:51.617"},
      {2200, 7, 1, -1.2921, 36.8219, "09:36:59.300", "03:35:31.764", "15:38:26.984"},
      {2026, 1, 1, -12.05, -77.05, "17:11:52.013", "10:47:15.451", "23:36:25.677"},
      {2026, 2, 16, 78.2232, 15.6267, "11:11:30.721", "10:14:32.117", "12:10:43.735"},
      {2026, 4, 20, 78.2232, 15.6267, "10:56:23.571", "", ""},
      {2026, 12, 21, 78.2232, 15.6267, "10:55:32.178", "", ""},
  };
  const auto hours = [](const char* text) -> std::optional<double> {
    if (*text == '\0') return std::nullopt;
    int h = 0, m = 0;
    double s = 0;
    std::sscanf(text, "%d:%d:%lf", &h, &m, &s);
    return h + m / 60.0 + s / 3600;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day) + " at " + std::to_string(c.northLatitude));
    const SolarSite site{c.northLatitude, c.eastLongitude};
    const double midnight = JulianDayOfDate(c.year, c.month, c.day);
    const SunEvents events = ComputeSunEvents(SunAroundDay(midnight), site);
    EXPECT_NEAR(events.transit, midnight + *hours(c.transit) / 24, 2 * secondInDays);
    for (auto [expected, actual] :
         {std::pair{hours(c.rise), events.rise}, std::pair{hours(c.set), events.set}}) {
      ASSERT_EQ(expected.has_value(), actual.has_value());
      if (expected) {
        EXPECT_NEAR(*actual, midnight + *expected / 24, 2 * secondInDays);
      }
    }
  }
  // In the polar night the noon sun stays under the horizon, in the midnight sun above it.
  const SolarSite longyearbyen{78.2232, 15.6267};
  EXPECT_LT(ComputeSunEvents(SunAroundDay(JulianDayOfDate(2026, 12, 21)), longyearbyen)
                .transitAltitudeDegrees,
            riseAltitudeDegrees);
  EXPECT_GT(ComputeSunEvents(SunAroundDay(JulianDayOfDate(2026, 4, 20)), longyearbyen)
                .transitAltitudeDegrees,
            riseAltitudeDegrees);
}

// The interpolated sun stands where the full computation puts it, all through the day and well
// into its neighbours, where a solar day at a site far from Greenwich reaches.
TEST(SolarPositionTest, InterpolatesTheDayAsTheFullComputation) {
  const double midnight = JulianDayOfDate(2026, 3, 21);
  const SunAroundDay days(midnight);
  const SolarSite madrid{40.4168, -3.7038};
  for (double fraction = -0.9; fraction < 1.5; fraction += 0.137) {
    SCOPED_TRACE(fraction);
    const double julianDay = midnight + fraction;
    const SolarPosition exact =
        ComputeSolarPosition(julianDay, DeltaTSeconds(midnight + 0.5), madrid);
    const SolarPosition interpolated = LocateSun(days.At(fraction), madrid);
    EXPECT_NEAR(interpolated.altitudeDegrees, exact.altitudeDegrees, 1e-4);
    EXPECT_NEAR(BearingDifference(interpolated.azimuthDegrees, exact.azimuthDegrees), 0, 1e-4);
    EXPECT_NEAR(interpolated.equationOfTimeMinutes, exact.equationOfTimeMinutes, 1e-3);
  }
}

// The sun through a day, the sidereal time turned step by step, is the sun at each moment; so is
// a run of minutes from any moment, one that runs on into the next day too.
TEST(SolarPositionTest, LocatesTheMomentsOfADayAsOneByOne) {
  const SunAroundDay days(JulianDayOfDate(2026, 6, 21));
  struct Run {
    double first;
    double step;
    size_t count;
  };
  constexpr double minute = 1.0 / 1440;
  for (const SolarSite& site : {SolarSite{40.4168, -3.7038}, SolarSite{-77.8419, 166.6863, 20}}) {
    const SunSeenFrom seen(site);
    std::vector<SolarPosition> positions(96);
    seen.LocateThroughDay(days, positions);
    for (size_t k = 0; k < positions.size(); ++k) {
      const SolarPosition single = seen.Locate(days.At(k / 96.0));
      EXPECT_NEAR(positions[k].altitudeDegrees, single.altitudeDegrees, 1e-4) << k;
      EXPECT_NEAR(BearingDifference(positions[k].azimuthDegrees, single.azimuthDegrees), 0, 1e-4)
          << k;
      EXPECT_NEAR(positions[k].declinationDegrees, single.declinationDegrees, 1e-9) << k;
    }
    for (const Run& run :
         {Run{0.2715, minute, 14}, Run{1 - 5 * minute, minute, 14}, Run{0.5, 0.125, 5}}) {
      SCOPED_TRACE(run.first);
      std::vector<SolarPosition> steps(run.count);
      seen.LocateAtSteps(days, run.first, run.step, steps);
      for (size_t k = 0; k < steps.size(); ++k) {
        const SolarPosition single =
            seen.Locate(days.At(run.first + static_cast<double>(k) * run.step));
        EXPECT_NEAR(steps[k].altitudeDegrees, single.altitudeDegrees, 1e-4) << k;
        EXPECT_NEAR(BearingDifference(steps[k].azimuthDegrees, single.azimuthDegrees), 0, 1e-4)
            << k;
      }
    }
  }
}

// Espenak and Meeus's ΔT against the observed values the polynomials were fitted to (IERS,
// to the second), and the dates of the calendar.
TEST(SolarPositionTest, DeltaTAndDatesHoldTheirReferences) {
  EXPECT_NEAR(DeltaTSeconds(JulianDayOfDate(1900, 1, 1)), -2.7, 1);
  EXPECT_NEAR(DeltaTSeconds(JulianDayOfDate(1950, 1, 1)), 29.1, 1);
  EXPECT_NEAR(DeltaTSeconds(JulianDayOfDate(2000, 1, 1)), 63.8, 1);
  EXPECT_NEAR(DeltaTSeconds(JulianDayOfDate(2200, 1, 1)), -20 + 32 * 3.8 * 3.8, 1);
  EXPECT_EQ(JulianDayOfDate(2000, 1, 1), 2451544.5);
  EXPECT_EQ(JulianDayOfDate(1900, 3, 1), 2415079.5);
  EXPECT_EQ(JulianDayOfDate(2024, 2, 30), JulianDayOfDate(2024, 3, 1));
  EXPECT_EQ(JulianDayOfUnixSeconds(86400 * 1.5), 2440589.0);
  EXPECT_EQ(NorthLatitudeOfTyped(34.5), -34.5);
}

}  // namespace
}  // namespace korumba
