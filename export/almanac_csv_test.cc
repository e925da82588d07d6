#include "export/almanac_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/csv_rows.h"

namespace korumba {
namespace {

enum Column { date, utcOffset, sunrise, solarNoon, sunset, dayLength, firstSun, lastSun, sunHours };

// Minutes from midnight of "HH:MM".
int MinutesOf(const std::string& text) {
  EXPECT_EQ(text.size(), 5u) << text;
  return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

// The rows of a site's almanac by its zone's clock in year.
std::vector<CsvRow> AlmanacRows(float typedLatitude, double longitude, const char* zone, int year,
                                const Skyline& skyline = Skyline()) {
  const SiteClock clock{longitude, *TimeZone::Named(zone, year)};
  return CsvRows(AlmanacCsv(typedLatitude, skyline, year, clock));
}

// The row of date ("2026-01-31").
const CsvRow& RowOf(const std::vector<CsvRow>& rows, const std::string& dateText) {
  for (const CsvRow& row : rows) {
    if (row[date] == dateText) return row;
  }
  ADD_FAILURE() << "no row " << dateText;
  return rows.front();
}

// Sunrise, transit and sunset by the zone's clock, in hours before rounding, and the day's
// length, from PyEphem 4.1.4: the sun's centre seen from the site 50′ under the horizon
// (use_center, horizon -0:50, no refraction of its own), each moment on the local date on which
// it happens (Python's zoneinfo on the same tzdata). Written to the minute, each is within half a
// minute of these, and a few seconds more for the two ephemerides.
TEST(AlmanacCsvTest, AgreesToTheMinuteWithAnIndependentEphemeris) {
  struct Case {
    float typedLatitude;  // positive for the south, as the program takes it
    double longitude;
    const char* zone;
    const char* date;
    const char* offset;
    double sunrise, noon, sunset, length;
  };
  const Case cases[] = {
      {34.6037f, -58.3816, "America/Argentina/Buenos_Aires", "2026-01-01", "-03:00", 5.7392,
       12.9528, 20.1635, 14.4243},
      {34.6037f, -58.3816, "America/Argentina/Buenos_Aires", "2026-03-20", "-03:00", 6.9455,
       13.0152, 19.0757, 12.1302},
      {34.6037f, -58.3816, "America/Argentina/Buenos_Aires", "2026-06-21", "-03:00", 8.0059,
       12.9230, 17.8401, 9.8343},
      {34.6037f, -58.3816, "America/Argentina/Buenos_Aires", "2026-10-14", "-03:00", 6.2100,
       12.6583, 19.1162, 12.9062},
      {-40.4168f, -3.7038, "Europe/Madrid", "2026-01-01", "+01:00", 8.6326, 13.3064, 17.9826,
       9.3500},
      {-40.4168f, -3.7038, "Europe/Madrid", "2026-03-28", "+01:00", 7.0883, 13.3308, 19.5849,
       12.4966},
      {-40.4168f, -3.7038, "Europe/Madrid", "2026-03-29", "+02:00", 8.0610, 14.3258, 20.6022,
       12.5411},
      {-40.4168f, -3.7038, "Europe/Madrid", "2026-06-21", "+02:00", 6.7461, 14.2772, 21.8084,
       15.0623},
      {-40.4168f, -3.7038, "Europe/Madrid", "2026-10-14", "+02:00", 8.4088, 14.0137, 19.6086,
       11.1998},
      {-40.4168f, -3.7038, "Europe/Madrid", "2026-10-25", "+01:00", 7.6090, 12.9815, 18.3449,
       10.7359},
      // Kiritimati keeps UTC+14 at 157° W: its dates are a day ahead of the sun's at its
      // longitude.
      {-1.87f, -157.4, "Pacific/Kiritimati", "2026-01-01", "+14:00", 6.5392, 12.5484, 18.5576,
       12.0184},
      {-1.87f, -157.4, "Pacific/Kiritimati", "2026-07-01", "+14:00", 6.4420, 12.5564, 18.6707,
       12.2287},
      // Chatham leaves summer time at 03:45 on 5 April, after the night.
      {43.95f, -176.55, "Pacific/Chatham", "2026-04-04", "+13:45", 7.8515, 13.5717, 19.2800,
       11.4284},
      {43.95f, -176.55, "Pacific/Chatham", "2026-04-05", "+12:45", 6.8715, 12.5668, 18.2505,
       11.3790},
  };
  constexpr double slackMinutes = 0.5 + 3 / 60.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.date);
    const CsvRow row = RowOf(AlmanacRows(c.typedLatitude, c.longitude, c.zone, 2026), c.date);
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[utcOffset], c.offset);
    EXPECT_NEAR(MinutesOf(row[sunrise]), c.sunrise * 60, slackMinutes);
    EXPECT_NEAR(MinutesOf(row[solarNoon]), c.noon * 60, slackMinutes);
    EXPECT_NEAR(MinutesOf(row[sunset]), c.sunset * 60, slackMinutes);
    EXPECT_NEAR(std::stod(row[dayLength]), c.length, 0.01 + 0.005);
    // Behind a flat skyline the sun comes out and goes behind it at sunrise and sunset.
    EXPECT_EQ(row[firstSun], row[sunrise]);
    EXPECT_EQ(row[lastSun], row[sunset]);
    EXPECT_EQ(row[sunHours], row[dayLength]);
  }
}

TEST(AlmanacCsvTest, StartsWithItsHeaderAndWritesEveryDateInOrder) {
  const std::string csv = AlmanacCsv(34.6f, Skyline(), 2026, std::nullopt);
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
            "date,utc_offset,sunrise,solar_noon,sunset,day_length_h,first_sun,last_sun,"
            "sun_hours\n");
  EXPECT_EQ(csv.back(), '\n');
  const std::vector<CsvRow> rows = CsvRows(csv);
  EXPECT_EQ(rows[1][date], "2026-01-01");
  EXPECT_EQ(rows[59][date], "2026-02-28");
  EXPECT_EQ(rows[60][date], "2026-03-01");
  EXPECT_EQ(rows[365][date], "2026-12-31");
}

TEST(AlmanacCsvTest, WithoutAClockGivesTrueSolarTimeAndNoOffset) {
  const std::vector<CsvRow> rows = CsvRows(AlmanacCsv(34.6f, Skyline(), 2026, std::nullopt));
  for (size_t r = 1; r < rows.size(); ++r) {
    EXPECT_EQ(rows[r][utcOffset], "") << rows[r][date];
    EXPECT_EQ(rows[r][solarNoon], "12:00") << rows[r][date];
    // Sunrise and sunset lie nearly as far from noon on either side: the declination moves by
    // less than half a degree between them.
    EXPECT_NEAR(MinutesOf(rows[r][sunrise]) + MinutesOf(rows[r][sunset]), 24 * 60, 2)
        << rows[r][date];
  }
}

TEST(AlmanacCsvTest, EachRowCarriesItsOwnOffsetAcrossAChangeOfSummerTime) {
  const std::vector<CsvRow> rows = AlmanacRows(-40.42f, -3.70, "Europe/Madrid", 2026);
  const CsvRow& saturday = rows[87];  // 28 March
  const CsvRow& sunday = rows[88];
  ASSERT_EQ(saturday[date], "2026-03-28");
  EXPECT_EQ(saturday[utcOffset], "+01:00");
  EXPECT_EQ(sunday[utcOffset], "+02:00");
  EXPECT_NEAR(MinutesOf(sunday[solarNoon]) - MinutesOf(saturday[solarNoon]), 60, 1);
  EXPECT_NEAR(MinutesOf(sunday[sunset]) - MinutesOf(saturday[sunset]), 61, 1);
  EXPECT_EQ(rows[297][utcOffset], "+02:00");  // 24 October
  EXPECT_EQ(rows[298][utcOffset], "+01:00");
}

TEST(AlmanacCsvTest, LeavesOutTheMomentsOfMidnightSunAndPolarNight) {
  // Longyearbyen, 78.2 N: the sun does not set at the June solstice nor rise at December's.
  const std::vector<CsvRow> rows = AlmanacRows(-78.2f, 15.6, "Arctic/Longyearbyen", 2026);
  for (const auto& [dayOfYear, length] : {std::pair{172, "24.00"}, std::pair{355, "0.00"}}) {
    const CsvRow& row = rows[dayOfYear];
    EXPECT_EQ(row[sunrise], "") << row[date];
    EXPECT_EQ(row[sunset], "") << row[date];
    EXPECT_EQ(row[firstSun], "") << row[date];
    EXPECT_EQ(row[lastSun], "") << row[date];
    EXPECT_EQ(row[dayLength], length) << row[date];
    EXPECT_EQ(row[sunHours], length) << row[date];
    EXPECT_EQ(row[solarNoon].size(), 5u) << "the sun still crosses the meridian";
  }
  EXPECT_EQ(rows[172][utcOffset], "+02:00");
  EXPECT_EQ(rows[355][utcOffset], "+01:00");
}

TEST(AlmanacCsvTest, ALeapYearHasItsTwentyNinthOfFebruary) {
  const std::vector<CsvRow> rows =
      AlmanacRows(34.6f, -58.38, "America/Argentina/Buenos_Aires", 2024);
  ASSERT_EQ(rows.size(), 367u);
  EXPECT_EQ(rows[60][date], "2024-02-29");
  EXPECT_EQ(rows[366][date], "2024-12-31");
  // 29 February lies between its neighbours as the southern autumn shortens the days.
  EXPECT_LT(std::stod(rows[61][dayLength]), std::stod(rows[60][dayLength]));
  EXPECT_LT(std::stod(rows[60][dayLength]), std::stod(rows[59][dayLength]));
}

TEST(AlmanacCsvTest, ADateThatTheZoneSkipsHasNoRow) {
  // Samoa went from UTC-10 to UTC+14 at the end of 29 December 2011: there was no 30 December.
  const std::vector<CsvRow> rows = AlmanacRows(13.83f, -171.76, "Pacific/Apia", 2011);
  ASSERT_EQ(rows.size(), 365u);
  EXPECT_EQ(rows[363][date], "2011-12-29");
  EXPECT_EQ(rows[363][utcOffset], "-10:00");
  EXPECT_EQ(rows[364][date], "2011-12-31");
  EXPECT_EQ(rows[364][utcOffset], "+14:00");
  // The same sun, a day and no time later by the clock.
  EXPECT_NEAR(MinutesOf(rows[364][solarNoon]), MinutesOf(rows[363][solarNoon]), 2);
}

TEST(AlmanacCsvTest, ASunsetAfterMidnightGoesToTheNextDatesRow) {
  // Tromsø, 69.65° N, in summer time (UTC+2 at 19° E): when the midnight sun ends, the first
  // sunsets come after midnight, on the next date.
  const std::vector<CsvRow> rows = AlmanacRows(-69.65f, 18.96, "Europe/Oslo", 2026);
  const CsvRow& lastOfMidnightSun = RowOf(rows, "2026-07-25");
  const CsvRow& firstNight = RowOf(rows, "2026-07-26");
  EXPECT_EQ(lastOfMidnightSun[sunset], "");
  EXPECT_LT(MinutesOf(firstNight[sunset]), MinutesOf(firstNight[sunrise]));
  EXPECT_LT(MinutesOf(firstNight[sunset]), 60);
  EXPECT_GT(std::stod(lastOfMidnightSun[dayLength]), 23);
  EXPECT_LT(std::stod(lastOfMidnightSun[dayLength]), 24);
}

TEST(AlmanacCsvTest, TheDateLineGivesTheSameDayFromEitherSide) {
  // Fiji's clock at 180° E or W: the same sun on the same date by the same clock.
  for (const char* dateText : {"2026-01-01", "2026-06-30"}) {
    const CsvRow east = RowOf(AlmanacRows(18.14f, 180, "Pacific/Fiji", 2026), dateText);
    const CsvRow west = RowOf(AlmanacRows(18.14f, -180, "Pacific/Fiji", 2026), dateText);
    EXPECT_EQ(east, west) << dateText;
  }
}

TEST(AlmanacCsvTest, ASkylineDelaysTheFirstSunAndShortensTheHours) {
  // A wall of 30 degrees to the east, from 45 to 135 degrees of bearing.
  const Skyline wall({{44.9, 0}, {45, 30}, {135, 30}, {135.1, 0}});
  const std::vector<CsvRow> rows =
      AlmanacRows(34.6f, -58.38, "America/Argentina/Buenos_Aires", 2026, wall);
  for (int day : {1, 80, 172, 266}) {
    const CsvRow& row = rows[day];
    EXPECT_GT(MinutesOf(row[firstSun]), MinutesOf(row[sunrise]) + 60) << row[date];
    EXPECT_EQ(row[lastSun], row[sunset]) << row[date];
    EXPECT_LT(std::stod(row[sunHours]), std::stod(row[dayLength]) - 1) << row[date];
  }
}

}  // namespace
}  // namespace korumba
