/*
 * Checks the CSV text by splitting it into rows and comparing fields: a flat horizon, a polar
 * latitude and a skyline that hides the sun. Row 0 is the header, so row d is day index d. Fields
 * are compared as text where the digits matter, and as numbers with a tolerance where separately
 * rounded values are combined.
 */
#include "export/sun_hours_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/csv_rows.h"

namespace korumba {
namespace {

// In the order of the header's columns, and unscoped so that a name can index a row directly.
enum Column {
  dayIndex,
  date,
  otherDate,
  sunrise,
  sunset,
  dayLength,
  firstSun,
  lastSun,
  sunHours,
  lostHours
};

// std::stod throws on an empty field, so this is only for rows where the sun rises and sets.
double Hours(const std::string& field) { return std::stod(field); }

TEST(SunHoursCsvTest, OneRowPerDayWithTheDatesAtTheSite) {
  const std::string csv = SunHoursCsv(34.5f, Skyline());
  ASSERT_EQ('\n', csv.back());
  const std::vector<CsvRow> rows = CsvRows(csv);
  ASSERT_EQ(20u, rows.size());
  EXPECT_EQ((CsvRow{"day_index", "date", "other_date", "sunrise_h", "sunset_h", "day_length_h",
                    "first_sun_h", "last_sun_h", "sun_hours", "lost_hours"}),
            rows[0]);
  for (int d = 1; d <= 19; ++d) {
    const CsvRow& row = rows[d];
    ASSERT_EQ(10u, row.size()) << d;
    EXPECT_EQ(std::to_string(d), row[dayIndex]);
    // Flat: the sun is seen from sunrise to sunset.
    EXPECT_EQ(row[sunrise], row[firstSun]) << d;
    EXPECT_EQ(row[sunset], row[lastSun]) << d;
    EXPECT_EQ(row[dayLength], row[sunHours]) << d;
    EXPECT_EQ("0.00", row[lostHours]) << d;
    // Each hour is rounded to 0.01 on its own, so a sum can miss by 0.01. Likewise row 1 has 19.16
    // - 4.84 = 14.32 beside a day length of 14.31.
    EXPECT_NEAR(24, Hours(row[sunrise]) + Hours(row[sunset]), 0.011) << d;
  }
  // Day index 1 is the December solstice at 34.5 degrees south: the longest day, once a year.
  EXPECT_EQ((CsvRow{"1", "12-20", "", "4.84", "19.16", "14.31", "4.84", "19.16", "14.31", "0.00"}),
            rows[1]);
  EXPECT_EQ("03-22", rows[10][date]);
  EXPECT_EQ("09-", rows[10][otherDate].substr(0, 3));
  EXPECT_EQ("", rows[19][otherDate]);
  EXPECT_EQ("06-23", rows[19][date]);
}

TEST(SunHoursCsvTest, MidnightSunAndPolarNightLeaveTheMomentsEmpty) {
  const std::vector<CsvRow> rows = CsvRows(SunHoursCsv(70, Skyline()));
  EXPECT_EQ((CsvRow{"1", "12-20", "", "", "", "24.00", "", "", "24.00", "0.00"}), rows[1]);
  EXPECT_EQ((CsvRow{"19", "06-23", "", "", "", "0.00", "", "", "0.00", "0.00"}), rows[19]);
}

TEST(SunHoursCsvTest, HoursLostAreTheDayLessTheSunBehindTheSkyline) {
  const Skyline hills({{90, 20}, {180, 5}, {270, 35}});
  const std::vector<CsvRow> rows = CsvRows(SunHoursCsv(-34.5f, hills));
  for (int d = 1; d <= 19; ++d) {
    const CsvRow& row = rows[d];
    // Keeps the next check from passing on a skyline that hides nothing.
    EXPECT_GT(Hours(row[lostHours]), 0.5) << d;
    EXPECT_NEAR(Hours(row[dayLength]) - Hours(row[sunHours]), Hours(row[lostHours]), 0.011) << d;
    EXPECT_GT(Hours(row[firstSun]), Hours(row[sunrise])) << d;
    EXPECT_LT(Hours(row[lastSun]), Hours(row[sunset])) << d;
  }
}

}  // namespace
}  // namespace korumba
