#include "sunpath/solar_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/angles.h"

namespace korumba {
namespace {

std::vector<float> Latitudes() {
  std::vector<float> latitudes = {34.5f, -34.5f, 23.44f, 66.55f, 66.56f, -66.56f};
  for (int tenths = -900; tenths <= 900; tenths += 15) latitudes.push_back(tenths / 10.0f);
  return latitudes;
}

bool IsDaylight(const SunDay& day, float clockHour) {
  return day.daylight && day.daylight->sunriseHour <= clockHour &&
         clockHour <= day.daylight->sunsetHour;
}

SunPosition PositionAt(const PassValues& values, const SunDay& day, float clockHour) {
  return ComputeSunPosition(values, day, ComputeSunHour(values, clockHour));
}

// The last bits of a few entries, evaluated once outside this program from the rules the header
// states (Cooper's formula, the arc sine through the arc tangent, 3.14159 for the sunset angle,
// a single stored at every named value) and kept here as they came out.
TEST(SolarGeometryTest, AFewEntriesHaveTheirExactSingles) {
  struct DayCase {
    float latitude;
    int dayIndex;
    float declination, sunriseHour, sunsetHour;
  };
  const DayCase days[] = {
      {34.5f, 1, 0x1.a3015cp-2f, 0x1.3603b8p+2f, 0x1.327f12p+4f},
      {34.5f, 10, -0x1.25a248p-13f, 0x1.800618p+2f, 0x1.1ffe7ap+4f},
      {-61.25f, 19, -0x1.a2ffcp-2f, 0x1.42538p+1f, 0x1.57b59p+4f},
      {70.0f, 1, 0x1.a3015cp-2f, 0, 24},
  };
  for (const DayCase& c : days) {
    SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << ", day " << c.dayIndex);
    const SunDay day = ComputeSunDay(MakePassValues(c.latitude), static_cast<float>(c.dayIndex));
    EXPECT_EQ(c.declination, day.declination);
    ASSERT_TRUE(day.daylight.has_value());
    EXPECT_EQ(c.sunriseHour, day.daylight->sunriseHour);
    EXPECT_EQ(c.sunsetHour, day.daylight->sunsetHour);
  }
  struct PositionCase {
    float latitude;
    int dayIndex;
    int quarterIndex;
    float altitude, azimuth;
  };
  const PositionCase positions[] = {
      {34.5f, 1, 36, 0x1.ba01d2p-1f, -0x1.828874p+0f},
      {34.5f, 10, 48, 0x1.efe19p-1f, 0},
      {34.5f, 19, 64, 0x1.39f46ap-3f, 0x1.de2b9cp-1f},
      {-61.25f, 5, 50, 0x1.7316c4p-3f, 0x1.81f086p+1f},
      {70.0f, 1, 4, 0x1.2222a6p-4f, -0x1.735bacp+1f},
      {-10.0f, 14, 71, 0x1.ba8342p-4f, 0x1.518beep+0f},
  };
  for (const PositionCase& c : positions) {
    SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << ", day " << c.dayIndex << ", q "
                                    << c.quarterIndex);
    const PassValues values = MakePassValues(c.latitude);
    const SunDay day = ComputeSunDay(values, static_cast<float>(c.dayIndex));
    const SunPosition position =
        PositionAt(values, day, ClockHourOf(static_cast<float>(c.quarterIndex)));
    EXPECT_EQ(c.altitude, position.altitude);
    EXPECT_EQ(c.azimuth, position.azimuth);
  }
}

// Cooper's declination and the sunset hour angle as a textbook writes them, with the true pi and
// the arc cosine: the table's own constants and its arc sine leave a few millionths.
TEST(SolarGeometryTest, DayAgreesWithTheTextbook) {
  for (float latitude : Latitudes()) {
    const double tanLatitude = std::tan(latitude * degree);
    for (int d = 1; d <= 19; ++d) {
      SCOPED_TRACE(testing::Message() << "latitude " << latitude << ", day " << d);
      const SunDay day = ComputeSunDay(MakePassValues(latitude), static_cast<float>(d));
      EXPECT_NEAR(171 + 10.28 * (d - 1), day.dayNumber, 1e-4);
      const double declination =
          23.45 * degree * std::sin(2 * std::numbers::pi * (284 + day.dayNumber) / 365);
      EXPECT_NEAR(declination, day.declination, 2e-6);
      EXPECT_NEAR(std::sin(declination), day.sinDeclination, 2e-6);
      EXPECT_NEAR(std::cos(declination), day.cosDeclination, 2e-6);
      const double sunsetCosine = -tanLatitude * std::tan(declination);
      // Near the polar circles the arc cosine is too steep to compare.
      if (std::fabs(sunsetCosine) > 0.999) continue;
      ASSERT_TRUE(day.daylight.has_value());
      const double sunsetHour = 12 + std::acos(sunsetCosine) / (15 * degree);
      // The tangent of the latitude magnifies the rounding of the declination's tangent.
      const double tolerance = 1e-4 * (1 + std::fabs(tanLatitude));
      EXPECT_NEAR(sunsetHour, day.daylight->sunsetHour, tolerance);
      EXPECT_NEAR(24 - sunsetHour, day.daylight->sunriseHour, tolerance);
    }
  }
}

// The hour angle of 12 - h is that of 12 + h negated, to the bit: the sun stands as high, as far
// east in the morning as west in the afternoon.
TEST(SolarGeometryTest, MorningAndAfternoonMirrorEachOther) {
  for (float latitude : Latitudes()) {
    const PassValues values = MakePassValues(latitude);
    for (int d = 1; d <= 19; ++d) {
      const SunDay day = ComputeSunDay(values, static_cast<float>(d));
      for (int q = 1; q < 48; ++q) {
        const float morning = ClockHourOf(static_cast<float>(q));
        const float afternoon = ClockHourOf(static_cast<float>(96 - q));
        SCOPED_TRACE(testing::Message() << "latitude " << latitude << ", day " << d << ", q " << q);
        ASSERT_EQ(IsDaylight(day, morning), IsDaylight(day, afternoon));
        if (!IsDaylight(day, morning)) continue;
        const SunPosition before = PositionAt(values, day, morning);
        const SunPosition after = PositionAt(values, day, afternoon);
        EXPECT_EQ(before.altitude, after.altitude);
        // Opposite the reference direction both are -pi, never +pi.
        if (after.azimuth != before.azimuth) {
          EXPECT_EQ(-before.azimuth, after.azimuth);
        }
        EXPECT_LE(before.azimuth, 0);
      }
    }
  }
}

// A day in the south is the same day's night in the north: the day lengths add up to 24 hours,
// and a polar night there is a midnight sun here.
TEST(SolarGeometryTest, SouthAndNorthShareOutTheDay) {
  for (float latitude : Latitudes()) {
    if (latitude <= 0) continue;
    for (int d = 1; d <= 19; ++d) {
      SCOPED_TRACE(testing::Message() << "latitude " << latitude << ", day " << d);
      const SunDay north = ComputeSunDay(MakePassValues(latitude), static_cast<float>(d));
      const SunDay south = ComputeSunDay(MakePassValues(-latitude), static_cast<float>(d));
      ASSERT_TRUE(north.daylight || south.daylight);
      const auto length = [](const SunDay& day) {
        return day.daylight ? day.daylight->sunsetHour - day.daylight->sunriseHour : 0.0f;
      };
      EXPECT_NEAR(24, length(north) + length(south), 2e-5);
    }
  }
}

TEST(SolarGeometryTest, TheSunRisesOrSetsOnlyWithinThePolarCircles) {
  struct Case {
    float latitude;
    int dayIndex;
    bool rises;
    bool sets;
  };
  const Case cases[] = {
      {66.55f, 1, true, true},   {66.56f, 1, true, false},   {66.56f, 19, false, true},
      {-66.56f, 1, false, true}, {-66.56f, 19, true, false}, {90, 10, false, true},
      {-90, 10, true, false},    {0, 10, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << ", day " << c.dayIndex);
    const SunDay day = ComputeSunDay(MakePassValues(c.latitude), static_cast<float>(c.dayIndex));
    ASSERT_EQ(c.rises, day.daylight.has_value());
    if (!c.rises) continue;
    // A day without sunset runs from 0 to 24 exactly, so that 24:00 is daylight too.
    EXPECT_EQ(!c.sets, day.daylight->sunriseHour == 0 && day.daylight->sunsetHour == 24);
    EXPECT_EQ(24, day.daylight->sunriseHour + day.daylight->sunsetHour);
  }
}

}  // namespace
}  // namespace korumba
