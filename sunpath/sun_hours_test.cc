#include "sunpath/sun_hours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/angles.h"
#include "sunpath/pass_values.h"
#include "sunpath/site.h"
#include "sunpath/sun_path_table.h"

namespace korumba {
namespace {

// Two decimals of an hour, as horas.csv gives them, are 36 seconds; the moments found between
// two minutes are far closer than that to the formulas' own.
constexpr double closeHour = 0.002;

double DeclinationOf(int dayIndex) {
  return 23.45 * degree * std::sin((TableDayNumber(dayIndex) + 284.0) / 365 * 2 * std::numbers::pi);
}

// The sunset hour angle in hours from noon: the arc cosine of -tan(latitude) tan(declination),
// 0 for polar night and 12 for the midnight sun.
double HalfDayHours(float latitudeDegrees, int dayIndex) {
  const double cosine = -std::tan(latitudeDegrees * degree) * std::tan(DeclinationOf(dayIndex));
  return std::acos(std::clamp(cosine, -1.0, 1.0)) / degree / 15;
}

// A wall of 90 degrees that hides the sun at every bearing from `from` clockwise to `to`, with
// sides a thousandth of a degree wide.
Skyline Wall(double from, double to) {
  const auto turn = [](double bearing) { return std::fmod(bearing + 360, 360); };
  return Skyline(
      {{turn(from - 0.001), 0}, {turn(from), 90}, {turn(to), 90}, {turn(to + 0.001), 0}});
}

// The first and the last quarter hours of daylight in the table, as clock hours.
struct TableDaylight {
  std::optional<float> first;
  std::optional<float> last;
};

TableDaylight TableDaylightOf(const SunPathTable& table, int dayIndex) {
  TableDaylight daylight;
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    if (table.sunAltitude[q][dayIndex] == belowHorizon) continue;
    if (!daylight.first) daylight.first = q / 4.0f;
    daylight.last = q / 4.0f;
  }
  return daylight;
}

TEST(SunHoursTest, FlatSkylineGivesTheWholeDayAndAgreesWithTheTable) {
  for (float latitude :
       {34.5f, -34.5f, 0.0f, 10.0f, -23.44f, 50.0f, -60.0f, 66.55f, 70.0f, -80.0f, 90.0f}) {
    SunPathTable table;
    ComputeSunPathTable(MakePassValues(latitude), table);
    for (int d = 1; d <= lastDayIndex; ++d) {
      const SunHours hours = ComputeSunHours(latitude, static_cast<float>(d), Skyline());
      const std::string where =
          "latitude " + std::to_string(latitude) + " day " + std::to_string(d);
      const double halfDay = HalfDayHours(latitude, d);
      EXPECT_NEAR(2 * halfDay, hours.dayLength, closeHour) << where;
      EXPECT_DOUBLE_EQ(hours.dayLength, hours.sunHours) << where;
      const TableDaylight inTable = TableDaylightOf(table, d);
      if (halfDay > 0 && halfDay < 12) {
        ASSERT_TRUE(hours.sunriseHour && hours.sunsetHour) << where;
        EXPECT_NEAR(12 - halfDay, *hours.sunriseHour, closeHour) << where;
        EXPECT_NEAR(12 + halfDay, *hours.sunsetHour, closeHour) << where;
        EXPECT_EQ(hours.sunriseHour, hours.firstSunHour) << where;
        EXPECT_EQ(hours.sunsetHour, hours.lastSunHour) << where;
        // The table's first and last daylight quarter hours lie within a quarter of an hour of
        // sunrise and sunset (at the equator, whose 6:00 the table leaves dark, a quarter hour
        // to the second).
        ASSERT_TRUE(inTable.first && inTable.last) << where;
        EXPECT_NEAR(*inTable.first, *hours.sunriseHour, 0.25 + closeHour) << where;
        EXPECT_NEAR(*inTable.last, *hours.sunsetHour, 0.25 + closeHour) << where;
      } else {
        // Midnight sun or polar night: the sun neither rises nor sets.
        EXPECT_FALSE(hours.sunriseHour || hours.sunsetHour) << where;
        EXPECT_FALSE(hours.firstSunHour || hours.lastSunHour) << where;
        EXPECT_EQ(halfDay == 12 ? 24 : 0, hours.dayLength) << where;
        EXPECT_EQ(halfDay == 12, inTable.first.has_value()) << where;
      }
    }
  }
}

// The sun crosses the east-west line when its azimuth's cosine is 0, at the hour angle whose
// cosine is tan(declination) / tan(latitude). A wall over the equator's half of the compass lets
// it through only beyond that line: from sunrise until it crosses the line in the morning, and
// from its crossing in the afternoon until sunset, which happens on the long days only.
TEST(SunHoursTest, WallOnTheEquatorSideLeavesTheEarlyMorningAndTheLateAfternoon) {
  struct Case {
    float latitude;
    Skyline wall;
    int longDays;
  };
  // Typed positive, the site is in the south and the equator lies to the north. The long days
  // of the south are day indices 1 to 9; day index 10, with a declination of -0.008 degrees, is
  // just long in the north.
  const Case cases[] = {{40, Wall(270, 90), 9}, {-40, Wall(90, 270), 10}, {-55, Wall(90, 270), 10}};
  for (const Case& c : cases) {
    int longDays = 0;
    for (int d = 1; d <= lastDayIndex; ++d) {
      const SunHours hours = ComputeSunHours(c.latitude, static_cast<float>(d), c.wall);
      const double ratio = std::tan(DeclinationOf(d)) / std::tan(c.latitude * degree);
      const double crossing = std::acos(std::clamp(ratio, -1.0, 1.0)) / degree / 15;
      const double halfDay = HalfDayHours(c.latitude, d);
      const double expected = 2 * std::max(0.0, halfDay - crossing);
      const std::string where =
          "latitude " + std::to_string(c.latitude) + " day " + std::to_string(d);
      EXPECT_NEAR(expected, hours.sunHours, closeHour) << where;
      EXPECT_NEAR(hours.dayLength - expected, hours.dayLength - hours.sunHours, closeHour) << where;
      if (expected == 0) {
        EXPECT_TRUE(hours.stretches.empty()) << where;
        continue;
      }
      ++longDays;
      ASSERT_EQ(2u, hours.stretches.size()) << where;
      EXPECT_EQ(hours.sunriseHour, hours.firstSunHour) << where;
      EXPECT_EQ(hours.sunsetHour, hours.lastSunHour) << where;
      EXPECT_NEAR(12 - crossing, hours.stretches[0].end, closeHour) << where;
      EXPECT_NEAR(12 + crossing, hours.stretches[1].begin, closeHour) << where;
    }
    EXPECT_EQ(c.longDays, longDays) << c.latitude;
  }
}

// East is east at the site under either sign: a wall over the eastern half of the compass hides
// the morning, and the sun comes out at noon, when it crosses the meridian.
TEST(SunHoursTest, WallToTheEastHidesTheMorning) {
  for (float latitude : {34.5f, -34.5f}) {
    for (int d : {1, 10, 19}) {
      const SunHours hours = ComputeSunHours(latitude, static_cast<float>(d), Wall(0, 180));
      ASSERT_EQ(1u, hours.stretches.size()) << latitude << " day " << d;
      EXPECT_NEAR(12, *hours.firstSunHour, closeHour) << latitude << " day " << d;
      EXPECT_EQ(hours.sunsetHour, hours.lastSunHour) << latitude << " day " << d;
      EXPECT_NEAR(hours.dayLength / 2, hours.sunHours, closeHour) << latitude << " day " << d;
    }
  }
}

// A tower to the north of a southern site hides the sun around noon on every day of the chart
// and leaves the morning and the afternoon.
TEST(SunHoursTest, SkylineThatHidesTheNoonSunLeavesTwoStretches) {
  const Skyline tower({{340, 0}, {350, 85}, {10, 85}, {20, 0}});
  for (int d = 1; d <= lastDayIndex; ++d) {
    const SunHours hours = ComputeSunHours(34.5f, static_cast<float>(d), tower);
    ASSERT_EQ(2u, hours.stretches.size()) << d;
    EXPECT_EQ(*hours.sunriseHour, hours.stretches[0].begin) << d;
    EXPECT_EQ(*hours.sunsetHour, hours.stretches[1].end) << d;
    EXPECT_LT(hours.stretches[0].end, 12) << d;
    EXPECT_GT(hours.stretches[1].begin, 12) << d;
    // The day is symmetric about noon, and so is the tower.
    EXPECT_NEAR(12 - hours.stretches[0].end, hours.stretches[1].begin - 12, closeHour) << d;
    const double hidden = hours.stretches[1].begin - hours.stretches[0].end;
    EXPECT_NEAR(hours.dayLength - hidden, hours.sunHours, 1e-9) << d;
  }
}

// At 70 degrees south in December the sun circles the sky all day. A hill to the south hides it
// around midnight: one stretch, with a first and a last moment. A building to the north hides it
// around noon: the sun is seen at midnight, comes out after noon and goes behind before it.
TEST(SunHoursTest, MidnightSunBehindAHillAndBehindABuilding) {
  const SunHours open = ComputeSunHours(70, 1, Skyline());
  EXPECT_EQ(24, open.dayLength);
  ASSERT_EQ(1u, open.stretches.size());
  EXPECT_EQ(0, open.stretches[0].begin);
  EXPECT_EQ(24, open.stretches[0].end);

  const SunHours hill = ComputeSunHours(70, 1, Skyline({{150, 0}, {180, 15}, {210, 0}}));
  ASSERT_EQ(1u, hill.stretches.size());
  ASSERT_TRUE(hill.firstSunHour && hill.lastSunHour);
  EXPECT_GT(*hill.firstSunHour, 0);
  EXPECT_NEAR(24 - *hill.firstSunHour, *hill.lastSunHour, closeHour);
  EXPECT_NEAR(*hill.lastSunHour - *hill.firstSunHour, hill.sunHours, 1e-9);
  EXPECT_FALSE(hill.sunriseHour.has_value());

  const SunHours building = ComputeSunHours(70, 1, Wall(330, 30));
  ASSERT_EQ(2u, building.stretches.size());
  EXPECT_EQ(0, building.stretches[0].begin);
  EXPECT_EQ(24, building.stretches[1].end);
  ASSERT_TRUE(building.firstSunHour && building.lastSunHour);
  EXPECT_EQ(building.stretches[1].begin, *building.firstSunHour);
  EXPECT_EQ(building.stretches[0].end, *building.lastSunHour);
  EXPECT_GT(*building.firstSunHour, 12);
  EXPECT_LT(*building.lastSunHour, 12);
}

}  // namespace
}  // namespace korumba
