#include "export/facade_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "sunpath/dated_sun.h"
#include "tests/support/csv_rows.h"

namespace korumba {
namespace {

enum Column { date, firstSun, lastSun, sunHours, shadedHours };

constexpr double degree = std::numbers::pi / 180;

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

  Sun At(const SkyPoint& sun) const {
    const double altitude = sun.altitude * degree;
    const double bearing = sun.bearing * degree;
    const double east = std::cos(altitude) * std::sin(bearing);
    const double north = std::cos(altitude) * std::cos(bearing);
    const double up = std::sin(altitude);
    const double out =
        east * std::sin(facade.bearing * degree) + north * std::cos(facade.bearing * degree);
    // Seen from inside looking out along the normal, the right hand points a quarter turn
    // clockwise.
    const double right = east * std::sin((facade.bearing + 90) * degree) +
                         north * std::cos((facade.bearing + 90) * degree);
    if (sun.altitude <= skyline.AltitudeAt(sun.bearing) || out <= 0) return Sun::none;
    const bool overOverhang = facade.overhang && up > out * std::tan(*facade.overhang * degree);
    const bool pastLeftFin = facade.leftFin && -right > out * std::tan(*facade.leftFin * degree);
    const bool pastRightFin = facade.rightFin && right > out * std::tan(*facade.rightFin * degree);
    return overOverhang || pastLeftFin || pastRightFin ? Sun::shaded : Sun::lit;
  }
};

// The day of a date looked at every few seconds of true solar time.
struct BruteForceDay {
  std::optional<double> first;
  std::optional<double> last;
  double litHours = 0;
  double shadedHours = 0;
};

BruteForceDay BruteForce(const IndependentWindow& window, const SunAtHour& sun) {
  constexpr double step = 4.0 / 3600;
  BruteForceDay day;
  IndependentWindow::Sun before = window.At(sun(0));
  for (int i = 1; i * step <= 24 + 1e-9; ++i) {
    const IndependentWindow::Sun now = window.At(sun(i * step));
    const double middle = (i - 0.5) * step;
    if (now == IndependentWindow::Sun::lit) day.litHours += step;
    if (now == IndependentWindow::Sun::shaded) day.shadedHours += step;
    const bool litBefore = before == IndependentWindow::Sun::lit;
    const bool litNow = now == IndependentWindow::Sun::lit;
    if (!litBefore && litNow && !day.first) day.first = middle;
    if (litBefore && !litNow) day.last = middle;
    before = now;
  }
  return day;
}

// A courtyard's skyline: a building to the east and a hill to the west.
Skyline Courtyard() {
  return Skyline({{0, 2},
                  {55, 2},
                  {60, 35},
                  {120, 35},
                  {125, 2},
                  {220, 2},
                  {250, 8},
                  {275, 12},
                  {300, 8},
                  {330, 2}});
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
      {-40.42f, {200, 45, 20, 35}, Courtyard()},
      // A southern window to the north, the equator's side, with an overhang; and one to the
      // south-east, on the side of the morning sun of summer, with fins alone.
      {34.5f, {0, 60, 15, 15}, Courtyard()},
      {34.5f, {135, none, 10, 40}, Skyline()},
      // Beyond the polar circle, a window to the north in the midnight sun, without devices; and
      // in the tropics, a window to the east, where the sun passes the zenith.
      {-69.7f, {350, none, none, none}, Skyline()},
      {-10.0f, {90, 30, none, 0}, Skyline()},
  };
  for (const Case& c : cases) {
    const std::vector<CsvRow> rows =
        CsvRows(FacadeCsv(c.typedLatitude, c.skyline, 2026, std::nullopt, c.facade));
    ASSERT_EQ(rows.size(), 366u);
    EXPECT_EQ(rows[0], (CsvRow{"date", "first_sun", "last_sun", "sun_hours", "shaded_hours"}));
    const IndependentWindow window{c.facade, c.skyline};
    for (int day = 1; day <= 365; day += 11) {
      const CsvRow& row = rows[day];
      const YearDate dateOfRow = DateInYear(2026, day);
      ASSERT_EQ(row.size(), 5u);
      EXPECT_EQ(row[date], IsoDateText(dateOfRow));
      const BruteForceDay expected = BruteForce(window, SunOnDate(c.typedLatitude, dateOfRow));
      const std::string where = std::to_string(c.typedLatitude) + " " +
                                std::to_string(c.facade.bearing) + " " + row[date];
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
}

TEST(FacadeCsvTest, MomentsGoByTheClockWhenTheSiteHasOne) {
  const SiteClock clock{-3.70, *TimeZone::Named("Europe/Madrid", 2026)};
  const Facade facade{180, 80, std::nullopt, std::nullopt};
  const std::vector<CsvRow> solar =
      CsvRows(FacadeCsv(-40.42f, Skyline(), 2026, std::nullopt, facade));
  const std::vector<CsvRow> byClock = CsvRows(FacadeCsv(-40.42f, Skyline(), 2026, clock, facade));
  ASSERT_EQ(byClock.size(), solar.size());
  for (size_t row = 1; row < byClock.size(); row += 30) {
    const YearDate dateOfRow = DateInYear(2026, static_cast<int>(row));
    for (int column : {firstSun, lastSun}) {
      ASSERT_FALSE(solar[row][column].empty()) << solar[row][date];
      const double solarHour = MinutesOf(solar[row][column]) / 60.0;
      const double clockHour = ClockTimeOf(clock, dateOfRow, solarHour).hour;
      EXPECT_LE(std::abs(MinutesOf(byClock[row][column]) - clockHour * 60), 1)
          << byClock[row][date] << " column " << column;
    }
    EXPECT_EQ(byClock[row][sunHours], solar[row][sunHours]);
    EXPECT_EQ(byClock[row][shadedHours], solar[row][shadedHours]);
  }
}

}  // namespace
}  // namespace korumba
