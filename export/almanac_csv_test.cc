#include "export/almanac_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/csv_rows.h"

namespace korumba {
namespace {

enum Column { date, utcOffset, sunrise, solarNoon, sunset, dayLength, firstSun, lastSun, sunHours };

constexpr double degree = std::numbers::pi / 180;

// Minutes from midnight of "HH:MM".
int MinutesOf(const std::string& text) {
  EXPECT_EQ(text.size(), 5u) << text;
  return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

// The site worked out apart from the program, with the latitude as geographers write it (north
// positive) and the declination of the date itself: the sunset hour angle is the arc cosine of
// -tan(latitude) tan(declination), and the clock is the solar time less Spencer's equation of
// time and the longitude's hours, plus the zone's offset.
struct IndependentSite {
  double northLatitude;
  double longitude;

  double Declination(int dayOfYear) const {
    return 23.45 * degree * std::sin(2 * std::numbers::pi * (284 + dayOfYear) / 365);
  }
  double HalfDayHours(int dayOfYear) const {
    return std::acos(-std::tan(northLatitude * degree) * std::tan(Declination(dayOfYear))) /
           degree / 15;
  }
  double ClockHour(int dayOfYear, double solarHour, double offsetHours) const {
    const double b = 2 * std::numbers::pi * (dayOfYear - 1) / 365;
    const double equation = 229.18 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) -
                                      0.014615 * std::cos(2 * b) - 0.040849 * std::sin(2 * b));
    return solarHour - equation / 60 - longitude / 15 + offsetHours;
  }
};

// Madrid's offsets in 2026 as zdump gives them: summer time from 29 March (day 88) to 24 October
// (day 297), the change at 01:00 UTC, in the night before either noon.
double MadridOffsetHours(int dayOfYear) { return dayOfYear >= 88 && dayOfYear <= 297 ? 2 : 1; }

TEST(AlmanacCsvTest, AgreesToTheMinuteWithAnIndependentComputationInEachHemisphere) {
  struct Case {
    float typedLatitude;  // positive for the south, as the program takes it
    double longitude;
    const char* zone;
    double (*offsetHours)(int dayOfYear);
    const char* offsetText;  // in winter
  };
  for (const Case& c :
       {Case{34.6f, -58.38, "America/Argentina/Buenos_Aires", [](int) { return -3.0; }, "-03:00"},
        Case{-40.42f, -3.70, "Europe/Madrid", MadridOffsetHours, "+01:00"}}) {
    const SiteClock clock{c.longitude, *TimeZone::Named(c.zone, 2026)};
    const std::vector<CsvRow> rows = CsvRows(AlmanacCsv(c.typedLatitude, Skyline(), 2026, clock));
    ASSERT_EQ(rows.size(), 366u) << c.zone;
    const IndependentSite site{-c.typedLatitude, c.longitude};
    for (int day = 1; day <= 365; ++day) {
      const CsvRow& row = rows[day];
      ASSERT_EQ(row.size(), 9u) << c.zone << " " << day;
      const double offset = c.offsetHours(day);
      const double half = site.HalfDayHours(day);
      const double expected[] = {site.ClockHour(day, 12 - half, offset),
                                 site.ClockHour(day, 12, offset),
                                 site.ClockHour(day, 12 + half, offset)};
      const int columns[] = {sunrise, solarNoon, sunset};
      for (int i = 0; i < 3; ++i) {
        EXPECT_LE(std::abs(MinutesOf(row[columns[i]]) - expected[i] * 60), 1)
            << c.zone << " " << row[date] << " column " << columns[i];
      }
      EXPECT_NEAR(std::stod(row[dayLength]), 2 * half, 0.01) << c.zone << " " << row[date];
      // Behind a flat skyline the sun comes out and goes behind it at sunrise and sunset.
      EXPECT_EQ(row[firstSun], row[sunrise]) << row[date];
      EXPECT_EQ(row[lastSun], row[sunset]) << row[date];
      EXPECT_EQ(row[sunHours], row[dayLength]) << row[date];
    }
    EXPECT_EQ(rows[1][utcOffset], c.offsetText) << c.zone;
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
    // Sunrise and sunset lie as far from noon on either side.
    EXPECT_NEAR(MinutesOf(rows[r][sunrise]) + MinutesOf(rows[r][sunset]), 24 * 60, 1)
        << rows[r][date];
  }
}

TEST(AlmanacCsvTest, EachRowCarriesItsOwnOffsetAcrossAChangeOfSummerTime) {
  const SiteClock madrid{-3.70, *TimeZone::Named("Europe/Madrid", 2026)};
  const std::vector<CsvRow> rows = CsvRows(AlmanacCsv(-40.42f, Skyline(), 2026, madrid));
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
  const SiteClock longyearbyen{15.6, *TimeZone::Named("Arctic/Longyearbyen", 2026)};
  const std::vector<CsvRow> rows = CsvRows(AlmanacCsv(-78.2f, Skyline(), 2026, longyearbyen));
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
  const auto clockOf = [](int year) {
    return SiteClock{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", year)};
  };
  const std::vector<CsvRow> rows = CsvRows(AlmanacCsv(34.6f, Skyline(), 2024, clockOf(2024)));
  ASSERT_EQ(rows.size(), 367u);
  EXPECT_EQ(rows[60][date], "2024-02-29");
  EXPECT_EQ(rows[366][date], "2024-12-31");
  // The year's days are spread over the formulas' 365: the last of a leap year is as far on as
  // the last of a common one, and 29 February lies between its neighbours.
  const std::vector<CsvRow> common = CsvRows(AlmanacCsv(34.6f, Skyline(), 2026, clockOf(2026)));
  EXPECT_EQ(rows[366][sunrise], common[365][sunrise]);
  EXPECT_EQ(rows[366][sunset], common[365][sunset]);
  EXPECT_LE(std::stod(rows[61][dayLength]), std::stod(rows[60][dayLength]));
  EXPECT_LE(std::stod(rows[60][dayLength]), std::stod(rows[59][dayLength]));
}

TEST(AlmanacCsvTest, ASkylineDelaysTheFirstSunAndShortensTheHours) {
  // A wall of 30 degrees to the east, from 45 to 135 degrees of bearing.
  const Skyline wall({{44.9, 0}, {45, 30}, {135, 30}, {135.1, 0}});
  const SiteClock clock{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)};
  const std::vector<CsvRow> rows = CsvRows(AlmanacCsv(34.6f, wall, 2026, clock));
  for (int day : {1, 80, 172, 266}) {
    const CsvRow& row = rows[day];
    EXPECT_GT(MinutesOf(row[firstSun]), MinutesOf(row[sunrise]) + 60) << row[date];
    EXPECT_EQ(row[lastSun], row[sunset]) << row[date];
    EXPECT_LT(std::stod(row[sunHours]), std::stod(row[dayLength]) - 1) << row[date];
  }
}

}  // namespace
}  // namespace korumba
