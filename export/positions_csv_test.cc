#include "export/positions_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/csv_rows.h"

namespace korumba {
namespace {

enum Column { date, time, utc, altitude, azimuth };

std::vector<CsvRow> PositionRows(float typedLatitude, double longitude, const char* zone,
                                 int year) {
  return CsvRows(
      PositionsCsv(typedLatitude, year, SiteClock{longitude, *TimeZone::Named(zone, year)}));
}

// Every quarter hour of UTC whose local date is in the year, night rows too, and the local date
// and time beside the UTC moment.
TEST(PositionsCsvTest, WritesEveryQuarterHourOfTheLocalYear) {
  const std::vector<CsvRow> rows =
      PositionRows(34.6f, -58.38, "America/Argentina/Buenos_Aires", 2027);
  ASSERT_EQ(rows.size(), 1 + 365 * 96u);
  EXPECT_EQ(rows[0], (CsvRow{"date", "time", "utc", "altitude_deg", "azimuth_deg"}));
  EXPECT_EQ(rows[1][date], "2027-01-01");
  EXPECT_EQ(rows[1][time], "00:00");
  EXPECT_EQ(rows[1][utc], "2027-01-01T03:00Z");
  EXPECT_EQ(rows[2][utc], "2027-01-01T03:15Z");
  EXPECT_EQ(rows.back()[date], "2027-12-31");
  EXPECT_EQ(rows.back()[time], "23:45");
  EXPECT_EQ(rows.back()[utc], "2028-01-01T02:45Z");
  EXPECT_LT(std::stod(rows[1][altitude]), 0) << "midnight";
}

// A year with a change of summer time has an hour fewer of rows; the clock jumps, UTC does not.
TEST(PositionsCsvTest, FollowsTheClockAcrossSummerTime) {
  const std::vector<CsvRow> rows = PositionRows(-40.42f, -3.70, "Europe/Madrid", 2026);
  ASSERT_EQ(rows.size(), 1 + 365 * 96u);
  for (size_t r = 1; r + 1 < rows.size(); ++r) {
    if (rows[r][utc] != "2026-03-29T00:45Z") continue;
    EXPECT_EQ(rows[r][time], "01:45");
    EXPECT_EQ(rows[r + 1][time], "03:00");
    return;
  }
  ADD_FAILURE() << "no row at 2026-03-29T00:45Z";
}

// Apparent positions from PyEphem 4.1.4 (1010 hPa, 10 °C, sea level), within 0.01°, and the
// azimuth clockwise from north: the morning sun in the east, the afternoon's in the west.
TEST(PositionsCsvTest, GivesTheApparentAltitudeAndTheAzimuthFromNorth) {
  const std::vector<CsvRow> rows = PositionRows(-40.4168f, -3.7038, "Europe/Madrid", 2026);
  for (const CsvRow& row : rows) {
    if (row[utc] != "2026-10-14T11:45Z") continue;
    EXPECT_EQ(row[time], "13:45");
    EXPECT_NEAR(std::stod(row[altitude]), 41.2110, 0.01);
    EXPECT_NEAR(std::stod(row[azimuth]), 174.7933, 0.01);
    return;
  }
  ADD_FAILURE() << "no row at 2026-10-14T11:45Z";
}

}  // namespace
}  // namespace korumba
