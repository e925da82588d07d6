#include "sunpath/sun_path_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "base/angles.h"
#include "base/fault.h"
#include "sunpath/solar_geometry.h"

namespace korumba {
namespace {

// A pass at one latitude, read back as the quarter hours that hold a position.
class SunPathTableTest : public ::testing::Test {
 protected:
  void Compute(float latitudeDegrees) {
    values_ = MakePassValues(latitudeDegrees);
    ComputeSunPathTable(values_, table_);
  }

  bool IsPosition(int q, int d) const {
    return table_.sunAltitude[q][d] != belowHorizon && table_.sunAzimuth[q][d] != belowHorizon;
  }

  // The quarter indices of day d that hold a position, as ranges: "20..76", "48", "" for none.
  std::string Positions(int d) const {
    std::string text;
    for (int q = 1; q <= lastQuarterIndex; ++q) {
      if (!IsPosition(q, d) || (q > 1 && IsPosition(q - 1, d))) continue;
      int last = q;
      while (last < lastQuarterIndex && IsPosition(last + 1, d)) ++last;
      if (!text.empty()) text += ",";
      text += std::to_string(q) + (last > q ? ".." + std::to_string(last) : "");
    }
    return text;
  }

  float Altitude(int q, int d) const { return table_.sunAltitude[q][d]; }
  float Azimuth(int q, int d) const { return table_.sunAzimuth[q][d]; }
  // The two angles that stand in for values beyond the 0.999 limits.
  float Zenith() const { return static_cast<float>(90 / double{values_.radToDeg}); }
  float Opposite() const { return static_cast<float>(-180 / double{values_.radToDeg}); }

  PassValues values_{};
  SunPathTable table_;
};

TEST_F(SunPathTableTest, DaylightOfTheWorkedFigures) {
  struct Case {
    float latitude;
    int dayIndex;
    float sunriseHour;
    float sunsetHour;
    float hourTolerance;
    const char* positions;
  };
  const Case cases[] = {
      {34.5f, 1, 4.844f, 19.156f, 5e-4f, "20..76"},
      {34.5f, 19, 7.156f, 16.844f, 5e-4f, "29..67"},
      // 3.14159 falls short of pi: the equator's sun sets just before 18:00 on every day.
      {0, 1, 6.000004f, 17.999996f, 1e-6f, "25..71"},
      {0, 10, 6.000004f, 17.999996f, 1e-6f, "25..71"},
      {0, 19, 6.000004f, 17.999996f, 1e-6f, "25..71"},
      {-34.5f, 1, 7.156f, 16.844f, 5e-4f, "29..67"},
      // Sunrise and sunset fall exactly on 5:00 and 19:00, which count as daylight.
      {30.8297272f, 1, 5, 19, 0, "20..76"},
      // Just short of the polar circle the sun is down only at 24:00 in June and up only at noon
      // in December.
      {66.55f, 1, 0.087f, 23.913f, 5e-3f, "1..95"},
      {66.55f, 19, 11.910f, 12.090f, 5e-3f, "48"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << ", day " << c.dayIndex);
    Compute(c.latitude);
    const SunDay day = ComputeSunDay(values_, static_cast<float>(c.dayIndex));
    ASSERT_TRUE(day.daylight.has_value());
    EXPECT_NEAR(c.sunriseHour, day.daylight->sunriseHour, c.hourTolerance);
    EXPECT_NEAR(c.sunsetHour, day.daylight->sunsetHour, c.hourTolerance);
    EXPECT_EQ(c.positions, Positions(c.dayIndex));
  }
}

TEST_F(SunPathTableTest, TheSingleNoonPositionJustShortOfThePolarCircleIsOnTheHorizon) {
  Compute(66.55f);
  EXPECT_NEAR(0.006 * degree, Altitude(48, 19), 0.001 * degree);
}

TEST_F(SunPathTableTest, NoonAzimuthIsTheReferenceDirectionOrItsOpposite) {
  struct Case {
    float latitude;
    int firstDay;
    int lastDay;
    bool opposite;  // the declination exceeds the latitude
  };
  const Case cases[] = {
      {34.5f, 1, 19, false}, {-34.5f, 1, 19, true}, {10, 1, 7, true}, {10, 8, 19, false}};
  for (const Case& c : cases) {
    Compute(c.latitude);
    for (int d = c.firstDay; d <= c.lastDay; ++d) {
      SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << ", day " << d);
      EXPECT_EQ(c.opposite ? Opposite() : 0, Azimuth(48, d));
    }
  }
}

TEST_F(SunPathTableTest, NoonSunNearTheZenithIsStoredAtTheZenith) {
  struct Case {
    float latitude;
    int dayIndex;
    bool atZenith;
    bool opposite;  // the azimuth: the declination exceeds the latitude
  };
  const Case cases[] = {
      {0, 9, false, true},       {0, 10, true, false},     {0, 11, false, false},
      {23.44f, 1, true, true},   {23.44f, 2, true, false}, {23.44f, 3, true, false},
      {23.44f, 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << ", day " << c.dayIndex);
    Compute(c.latitude);
    if (c.atZenith) {
      EXPECT_EQ(Zenith(), Altitude(48, c.dayIndex));
    } else {
      EXPECT_LT(Altitude(48, c.dayIndex), 87.44 * degree);
    }
    EXPECT_EQ(c.opposite ? Opposite() : 0, Azimuth(48, c.dayIndex));
  }
}

TEST_F(SunPathTableTest, PolarDaysHoldTheSunAllDayOrNever) {
  struct Case {
    float latitude;
    int dayIndex;
    const char* positions;
  };
  const Case cases[] = {
      {70, 1, "1..96"},     {70, 19, ""},       {80, 1, "1..96"},   {80, 19, ""},
      {90, 1, "1..96"},     {90, 9, "1..96"},   {90, 10, ""},       {90, 19, ""},
      {-70, 1, ""},         {-70, 19, "1..96"}, {-90, 1, ""},       {-90, 19, "1..96"},
      {66.56f, 1, "1..96"}, {66.56f, 19, ""},   {70, 10, "25..71"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << ", day " << c.dayIndex);
    Compute(c.latitude);
    EXPECT_EQ(c.positions, Positions(c.dayIndex));
  }
}

TEST_F(SunPathTableTest, MidnightSunStandsOppositeTheNoonSunAboveTheHorizon) {
  Compute(70);
  // On the solstice the sun stands 90 - 70 + 23.44 degrees high at noon and 23.44 - 20 at
  // midnight.
  EXPECT_NEAR(43.44 * degree, Altitude(48, 1), 0.01 * degree);
  EXPECT_EQ(0, Azimuth(48, 1));
  EXPECT_NEAR(3.44 * degree, Altitude(96, 1), 0.01 * degree);
  EXPECT_EQ(Opposite(), Azimuth(96, 1));
  EXPECT_LT(Azimuth(47, 1), 0);
  EXPECT_GT(Azimuth(49, 1), 0);
}

// The sun's position by the textbook formulas in double with the true pi, as a check on the
// table from outside: the arc sine of the altitude's sine, the arc cosine of the azimuth's
// cosine, and daylight while the hour angle is within the arc cosine of -tan(lat) tan(decl).
struct Textbook {
  Textbook(double latitudeDegrees, int dayIndex, int quarterIndex) {
    const double dayNumber = 171 + 10.28 * (dayIndex - 1);
    const double declination =
        23.45 * degree * std::sin(2 * std::numbers::pi * (284 + dayNumber) / 365);
    const double latitude = latitudeDegrees * degree;
    const double hourAngle = (quarterIndex / 4.0 - 12) * 15 * degree;
    const double sunsetCosine = -std::tan(latitude) * std::tan(declination);
    const double sunsetAngle = std::acos(std::clamp(sunsetCosine, -1.0, 1.0));
    hoursFromDaylightEdge = (sunsetAngle - std::fabs(hourAngle)) / (15 * degree);
    sinAltitude = std::sin(declination) * std::sin(latitude) +
                  std::cos(declination) * std::cos(latitude) * std::cos(hourAngle);
    altitude = std::asin(sinAltitude);
    cosAzimuth = (std::cos(declination) * std::sin(latitude) * std::cos(hourAngle) -
                  std::sin(declination) * std::cos(latitude)) /
                 std::cos(altitude);
    azimuth = std::acos(std::clamp(cosAzimuth, -1.0, 1.0)) * (hourAngle < 0 ? -1 : 1);
  }
  double hoursFromDaylightEdge;  // positive in daylight
  double sinAltitude;
  double altitude;
  double cosAzimuth;
  double azimuth;
};

TEST_F(SunPathTableTest, AgreesWithTheTextbookFormulas) {
  constexpr double tolerance = 1e-4;  // radians: pi, degrees per radian and the table's pi differ
  for (float latitude : {34.5f, -34.5f, 0.0f, 10.0f, 23.44f, 52.0f, 66.55f, 70.0f, -80.0f, 90.0f}) {
    Compute(latitude);
    for (int d = 1; d <= lastDayIndex; ++d) {
      for (int q = 1; q <= lastQuarterIndex; ++q) {
        SCOPED_TRACE(testing::Message() << "latitude " << latitude << ", day " << d << ", q " << q);
        const Textbook textbook(latitude, d, q);
        if (std::fabs(textbook.hoursFromDaylightEdge) < 1e-3) continue;  // too close to call
        ASSERT_EQ(textbook.hoursFromDaylightEdge > 0, IsPosition(q, d));
        if (!IsPosition(q, d)) continue;
        if (std::fabs(textbook.sinAltitude) < 0.998) {
          EXPECT_NEAR(textbook.altitude, Altitude(q, d), tolerance);
        } else if (std::fabs(textbook.sinAltitude) > 0.9995) {
          EXPECT_EQ(Zenith(), Altitude(q, d));
        }
        if (std::fabs(textbook.cosAzimuth) < 0.998) {
          EXPECT_NEAR(textbook.azimuth, Azimuth(q, d), tolerance);
        } else if (std::fabs(textbook.cosAzimuth) > 0.9995) {
          EXPECT_EQ(textbook.cosAzimuth > 0 ? 0 : Opposite(), Azimuth(q, d));
        }
      }
    }
  }
}

TEST_F(SunPathTableTest, ReportsEachDayInTurnBeforeItsEntries) {
  values_ = MakePassValues(34.5f);
  std::vector<float> dayNumbers;
  ComputeSunPathTable(values_, table_, [&](const SunDay& day) {
    dayNumbers.push_back(day.dayNumber);
    // The table is filled day by day: the reported day's noon is not there yet.
    EXPECT_EQ(0, Altitude(48, static_cast<int>(dayNumbers.size()))) << day.dayNumber;
  });
  ASSERT_EQ(static_cast<size_t>(lastDayIndex), dayNumbers.size());
  for (int d = 1; d <= lastDayIndex; ++d) {
    EXPECT_EQ(ComputeSunDay(values_, static_cast<float>(d)).dayNumber, dayNumbers[d - 1]);
  }
}

// Why table fails the checks that hold for every latitude, or "" when it passes them: each entry
// is below the horizon in both tables or an angle in range, and a day's positions are the
// quarter hours around noon, or all 96 when the sun does not set.
std::string CheckTable(const SunPathTable& table, const PassValues& values) {
  const float zenith = static_cast<float>(90 / double{values.radToDeg});
  const float opposite = static_cast<float>(-180 / double{values.radToDeg});
  const auto up = [&](int q, int d) { return table.sunAltitude[q][d] != belowHorizon; };
  for (int d = 1; d <= lastDayIndex; ++d) {
    const auto at = [d](int q) { return "day " + std::to_string(d) + ", q " + std::to_string(q); };
    for (int q = 1; q <= lastQuarterIndex; ++q) {
      const float altitude = table.sunAltitude[q][d];
      const float azimuth = table.sunAzimuth[q][d];
      if (up(q, d) != (azimuth != belowHorizon)) return at(q) + ": below the horizon in one table";
      if (!up(q, d)) continue;
      if (!(altitude >= 0 && altitude <= zenith)) return at(q) + ": altitude out of range";
      if (!(azimuth >= opposite && azimuth <= values.piValue))
        return at(q) + ": azimuth out of range";
      if (!up(48, d)) return at(q) + ": sun up while it is down at noon";
      if (!up(lastQuarterIndex, d) && !up(std::max(q, 96 - q), d)) {
        return at(q) + ": daylight not around noon";
      }
    }
    if (up(lastQuarterIndex, d) && !up(1, d)) return at(1) + ": down on a day the sun does not set";
    if (up(48, d) && table.sunAzimuth[48][d] != 0 && table.sunAzimuth[48][d] != opposite) {
      return at(48) + ": noon azimuth off the meridian";
    }
  }
  return "";
}

TEST(SunPathTableSweep, EveryLatitudeGivesAFullTableWithoutFault) {
  SunPathTable table;
  for (int hundredths = -9000; hundredths <= 9000; ++hundredths) {
    const float latitude = static_cast<float>(hundredths / 100.0);
    const PassValues values = MakePassValues(latitude);
    try {
      ComputeSunPathTable(values, table);
    } catch (const Fault& fault) {
      FAIL() << "latitude " << latitude << ": error " << fault.errorNumber;
    }
    const std::string failure = CheckTable(table, values);
    ASSERT_EQ("", failure) << "latitude " << latitude;
  }
}

// The afternoon is the morning mirrored: every entry is still, to the bit, the position that its
// own day and hour give, or belowHorizon outside the daylight.
TEST(SunPathTableSweep, EachEntryIsThePositionOfItsOwnHour) {
  SunPathTable table;
  for (int quarters = -360; quarters <= 360; ++quarters) {
    const PassValues values = MakePassValues(static_cast<float>(quarters / 4.0));
    ComputeSunPathTable(values, table);
    for (int d = 1; d <= lastDayIndex; ++d) {
      const SunDay day = ComputeSunDay(values, static_cast<float>(d));
      for (int q = 1; q <= lastQuarterIndex; ++q) {
        const SunHour hour = ComputeSunHour(values, ClockHourOf(static_cast<float>(q)));
        const bool light = day.daylight && day.daylight->sunriseHour <= hour.clockHour &&
                           hour.clockHour <= day.daylight->sunsetHour;
        const SunPosition expected =
            light ? ComputeSunPosition(values, day, hour) : SunPosition{belowHorizon, belowHorizon};
        ASSERT_EQ(std::bit_cast<std::uint32_t>(table.sunAltitude[q][d]),
                  std::bit_cast<std::uint32_t>(expected.altitude))
            << "latitude " << quarters / 4.0 << ", q " << q << ", d " << d;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(table.sunAzimuth[q][d]),
                  std::bit_cast<std::uint32_t>(expected.azimuth))
            << "latitude " << quarters / 4.0 << ", q " << q << ", d " << d;
      }
    }
  }
}

}  // namespace
}  // namespace korumba
