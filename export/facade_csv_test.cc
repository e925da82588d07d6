#include "export/facade_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "base/angles.h"
#include "sunpath/solar_position.h"
#include "sunpath/sun_over_skyline.h"
#include "tests/support/csv_rows.h"
#include "tests/support/example_skyline.h"

namespace korumba {
namespace {

enum Column { date, firstSun, lastSun, sunHours, shadedHours };

// Minutes from midnight of "HH:MM".
int MinutesOf(const std::string& text) {
  EXPECT_EQ(text.size(), 5u) << text;
  return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

// The window worked out apart from the program: the sun as a direction (east, north, up), the
// façade's normal and the right hand as horizontal directions, and each device as the plane that
// its edge makes with the window. The sun reaches the window in front of the façade (on the
// normal's side), over the skyline, under the overhang's plane and inside the fins' planes.
struct IndependentWindow {
  Facade facade;
  Skyline skyline;

  enum class Sun { none, lit, shaded };

  Sun At(const SolarPosition& sun) const {
    const double altitude = sun.altitudeDegrees * degree;
    const double bearing = sun.azimuthDegrees * degree;
    const double east = std::cos(altitude) * std::sin(bearing);
    const double north = std::cos(altitude) * std::cos(bearing);
    const double up = std::sin(altitude);
    const double out =
        east * std::sin(facade.bearing * degree) + north * std::cos(facade.bearing * degree);
    // Seen from inside looking out along the normal, the right hand points a quarter turn
    // clockwise.
    const double right = east * std::sin((facade.bearing + 90) * degree) +
                         north * std::cos((facade.bearing + 90) * degree);
    // The sun's upper edge shows over the skyline as the almanac counts it, on the true altitude.
    if (!ShowsOverSkyline(skyline, sun.trueAltitudeDegrees, sun.azimuthDegrees) || out <= 0) {
      return Sun::none;
    }
    const bool overOverhang = facade.overhang && up > out * std::tan(*facade.overhang * degree);
    const bool pastLeftFin = facade.leftFin && -right > out * std::tan(*facade.leftFin * degree);
    const bool pastRightFin = facade.rightFin && right > out * std::tan(*facade.rightFin * degree);
    return overOverhang || pastLeftFin || pastRightFin ? Sun::shaded : Sun::lit;
  }
};

// The day of a date on the real sun, looked at every 20 seconds of UT by the full solar position
// (not the interpolated one that the program uses), each instant put on the date's scale.
struct BruteForceDay {
  std::optional<double> first;
  std::optional<double> last;
  double litHours = 0;
  double shadedHours = 0;
};

// The hour of the date's scale of an instant, from 0 up to 24, or none for an instant of
// another date.
using HourOfInstant = std::function<std::optional<double>(double julianDay, double eotMinutes)>;

BruteForceDay BruteForce(const IndependentWindow& window, const SolarSite& site, YearDate date,
                         const HourOfInstant& hourOf) {
  constexpr double step = 20.0 / 86400;
  const double midnight = JulianDayOfDate(date.year, date.month, date.day);
  BruteForceDay day;
  std::optional<IndependentWindow::Sun> before;
  // The instants of the date's scale lie within a day and a half of its 0 h UT, on either side:
  // the time zones reach 14 hours from UTC.
  for (double instant = midnight - 0.65; instant < midnight + 1.65; instant += step) {
    if (!hourOf(instant, 0) && !hourOf(instant, 20) && !hourOf(instant, -20)) continue;
    const double deltaT = DeltaTSeconds(instant);
    const GeocentricSun geocentric = ComputeGeocentricSun(instant, deltaT);
    const std::optional<double> hour = hourOf(instant, geocentric.equationOfTimeMinutes);
    if (!hour) continue;
    const SolarPosition position = LocateSun(geocentric, site);
    const IndependentWindow::Sun now = window.At(position);
    if (now == IndependentWindow::Sun::lit) day.litHours += step * 24;
    if (now == IndependentWindow::Sun::shaded) day.shadedHours += step * 24;
    const bool litNow = now == IndependentWindow::Sun::lit;
    if (before) {
      const bool litBefore = *before == IndependentWindow::Sun::lit;
      const double middle = *hour - step * 12;
      if (!litBefore && litNow && !day.first) day.first = middle;
      if (litBefore && !litNow) day.last = middle;
    }
    before = now;
  }
  return day;
}

// True solar time at the prime meridian: the hours of UT plus the equation of time.
HourOfInstant SolarHours(YearDate date) {
  const double midnight = JulianDayOfDate(date.year, date.month, date.day);
  return [midnight](double instant, double eotMinutes) -> std::optional<double> {
    const double hour = (instant - midnight) * 24 + eotMinutes / 60;
    if (hour < 0 || hour >= 24) return std::nullopt;
    return hour;
  };
}

// The clock of zone from the date's midnight, each instant with its own offset.
HourOfInstant ClockHours(const TimeZone& zone, YearDate date) {
  const double midnight = JulianDayOfDate(date.year, date.month, date.day);
  return [&zone, midnight](double instant, double) -> std::optional<double> {
    const double unixSeconds = (instant - 2440587.5) * 86400;
    const double hour = (instant - midnight) * 24 +
                        zone.OffsetAt(static_cast<std::int64_t>(std::floor(unixSeconds))) / 3600.0;
    if (hour < 0 || hour >= 24) return std::nullopt;
    return hour;
  };
}

// Each row of csv (of year) whose day of the year is one of every 37, against the brute force.
void ExpectRowsAgree(const std::string& csv, int year, const IndependentWindow& window,
                     const SolarSite& site, const std::function<HourOfInstant(YearDate)>& hoursOf) {
  const std::vector<CsvRow> rows = CsvRows(csv);
  ASSERT_EQ(rows.size(), DaysInYear(year) + 1u);
  EXPECT_EQ(rows[0], (CsvRow{"date", "first_sun", "last_sun", "sun_hours", "shaded_hours"}));
  for (int day = 1; day <= DaysInYear(year); day += 37) {
    const CsvRow& row = rows[day];
    const YearDate dateOfRow = DateInYear(year, day);
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[date], IsoDateText(dateOfRow));
    const BruteForceDay expected = BruteForce(window, site, dateOfRow, hoursOf(dateOfRow));
    const std::string where = std::to_string(site.northLatitudeDegrees) + " " +
                              std::to_string(window.facade.bearing) + " " + row[date];
    ASSERT_EQ(row[firstSun].empty(), !expected.first) << where;
    ASSERT_EQ(row[lastSun].empty(), !expected.last) << where;
    if (expected.first) {
      EXPECT_LE(std::abs(MinutesOf(row[firstSun]) - *expected.first * 60), 1) << where;
    }
    if (expected.last) {
      EXPECT_LE(std::abs(MinutesOf(row[lastSun]) - *expected.last * 60), 1) << where;
    }
    EXPECT_NEAR(std::stod(row[sunHours]), expected.litHours, 0.02) << where;
    EXPECT_NEAR(std::stod(row[shadedHours]), expected.shadedHours, 0.02) << where;
  }
}

TEST(FacadeCsvTest, AgreesWithTheWindowLookedAtEveryFourSeconds) {
  struct Case {
    float typedLatitude;  // positive for the south, as the program takes it
    Facade facade;
    Skyline skyline;
  };
  const std::optional<double> none;
  const Case cases[] = {
      // A northern window to the south-south-west, with an overhang and two fins.
      {-40.42f, {200, 45, 20, 35}, Skyline()},
      {-40.42f, {200, 45, 20, 35}, ExampleSkyline()},
      // A southern window to the north, the equator's side, with an overhang; and one to the
      // south-east, on the side of the morning sun of summer, with fins alone.
      {34.5f, {0, 60, 15, 15}, ExampleSkyline()},
      {34.5f, {135, none, 10, 40}, Skyline()},
      // Beyond the polar circle, a window to the north in the midnight sun, without devices; and
      // in the tropics, a window to the east, where the sun passes the zenith.
      {-69.7f, {350, none, none, none}, Skyline()},
      {-10.0f, {90, 30, none, 0}, Skyline()},
  };
  for (const Case& c : cases) {
    ExpectRowsAgree(FacadeCsv(c.typedLatitude, c.skyline, 2026, std::nullopt, c.facade), 2026,
                    {c.facade, c.skyline}, SolarSite{-c.typedLatitude, 0}, SolarHours);
  }
}

TEST(FacadeCsvTest, ByTheClockEachMomentHasItsOwnOffset) {
  // Madrid in 2026, with summer time from 29 March to 25 October, and Buenos Aires.
  struct Case {
    float typedLatitude;
    SiteClock clock;
    Facade facade;
  };
  const Case cases[] = {
      {-40.42f, {-3.70, *TimeZone::Named("Europe/Madrid", 2026)}, {200, 45, 20, 35}},
      {34.6f, {-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)}, {10, 60, 25, 5}},
  };
  for (const Case& c : cases) {
    ExpectRowsAgree(FacadeCsv(c.typedLatitude, Skyline(), 2026, c.clock, c.facade), 2026,
                    {c.facade, Skyline()}, SolarSite{-c.typedLatitude, c.clock.longitudeDegrees},
                    [&c](YearDate dateOfRow) { return ClockHours(c.clock.zone, dateOfRow); });
  }
}

}  // namespace
}  // namespace korumba
