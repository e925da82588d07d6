#include "sunpath/solar_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korumba {
namespace {

// The formulas of the day and of the position once more, evaluated in long double instead of
// double but rounded to a single at the same places. The singles of both may differ only where
// the extra precision moves a result across a rounding boundary: in their last bit.
using Long = long double;

float Store(Long value) { return static_cast<float>(value); }

Long ArcSine(float value) { return std::atan(value / std::sqrt(1 - Long{value} * value)); }

int SignOf(Long value) { return (value > 0) - (value < 0); }

SunDay ReevaluateDay(const PassValues& values, int dayIndex) {
  const Long radToDeg = values.radToDeg;
  const float dayNumber = Store(Long{10.28} * (dayIndex - 1) + 171);
  const float declination =
      Store((Long{23.45} / radToDeg) * std::sin((Long{dayNumber} + 284) / 365 * 360 / radToDeg));
  const float tanDeclination = Store(std::tan(Long{declination}));
  const float sunsetCosine = Store(-Long{values.tanLatitude} * tanDeclination);
  SunDay day{dayNumber, declination, Store(std::sin(Long{declination})),
             Store(std::cos(Long{declination})), std::nullopt};
  if (sunsetCosine <= -1) day.daylight = Daylight{0, 24};
  if (sunsetCosine > -1 && sunsetCosine < 1) {
    const float sunsetAngle = Store(Long{3.14159} / 2 - ArcSine(sunsetCosine));
    const float sunsetHour = Store(radToDeg * sunsetAngle / 15 + 12);
    day.daylight = Daylight{Store(24 - Long{sunsetHour}), sunsetHour};
  }
  return day;
}

SunPosition ReevaluatePosition(const PassValues& values, const SunDay& day, float clockHour) {
  const Long radToDeg = values.radToDeg;
  const float hourAngle = Store(15 * (Long{clockHour} - 12) / radToDeg);
  const Long cosHourAngle = std::cos(Long{hourAngle});
  const float sinAltitude = Store(Long{day.sinDeclination} * values.sinLatitude +
                                  (Long{day.cosDeclination} * values.cosLatitude) * cosHourAngle);
  const float altitude =
      std::fabs(sinAltitude) < Long{0.999} ? Store(ArcSine(sinAltitude)) : Store(90 / radToDeg);
  const float cosAzimuth = Store(((Long{day.cosDeclination} * values.sinLatitude) * cosHourAngle -
                                  Long{day.sinDeclination} * values.cosLatitude) /
                                 std::cos(Long{altitude}));
  const float azimuth =
      std::fabs(cosAzimuth) < Long{0.999}
          ? Store((Long{values.piValue} / 2 - ArcSine(cosAzimuth)) * SignOf(hourAngle))
          : Store((90 * SignOf(cosAzimuth) - 90) / radToDeg);
  return {altitude, azimuth};
}

// Equal, or neighbours among the singles.
testing::AssertionResult WithinLastBit(float expected, float actual) {
  if (expected == actual || std::nextafter(expected, actual) == actual) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << std::hexfloat << actual << " is not within the last bit of " << expected;
}

std::vector<float> Latitudes() {
  std::vector<float> latitudes = {34.5f, -34.5f, 23.44f, 66.55f, 66.56f, -66.56f};
  for (int tenths = -900; tenths <= 900; tenths += 15) latitudes.push_back(tenths / 10.0f);
  return latitudes;
}

TEST(SolarGeometryTest, DayValuesDifferFromAnExactEvaluationInTheLastBitAtMost) {
  for (float latitude : Latitudes()) {
    const PassValues values = MakePassValues(latitude);
    for (int d = 1; d <= 19; ++d) {
      SCOPED_TRACE(testing::Message() << "latitude " << latitude << ", day " << d);
      const SunDay day = ComputeSunDay(values, static_cast<float>(d));
      const SunDay exact = ReevaluateDay(values, d);
      EXPECT_TRUE(WithinLastBit(exact.dayNumber, day.dayNumber));
      EXPECT_TRUE(WithinLastBit(exact.declination, day.declination));
      EXPECT_TRUE(WithinLastBit(exact.sinDeclination, day.sinDeclination));
      EXPECT_TRUE(WithinLastBit(exact.cosDeclination, day.cosDeclination));
      ASSERT_EQ(exact.daylight.has_value(), day.daylight.has_value());
      if (!day.daylight) continue;
      EXPECT_TRUE(WithinLastBit(exact.daylight->sunriseHour, day.daylight->sunriseHour));
      EXPECT_TRUE(WithinLastBit(exact.daylight->sunsetHour, day.daylight->sunsetHour));
    }
  }
}

TEST(SolarGeometryTest, PositionsDifferFromAnExactEvaluationInTheLastBitAtMost) {
  for (float latitude : Latitudes()) {
    const PassValues values = MakePassValues(latitude);
    for (int d = 1; d <= 19; ++d) {
      const SunDay day = ComputeSunDay(values, static_cast<float>(d));
      if (!day.daylight) continue;
      for (int q = 1; q <= 96; ++q) {
        const float clockHour = q / 4.0f;
        if (clockHour < day.daylight->sunriseHour || clockHour > day.daylight->sunsetHour) continue;
        SCOPED_TRACE(testing::Message() << "latitude " << latitude << ", day " << d << ", q " << q);
        const SunPosition position =
            ComputeSunPosition(values, day, ComputeSunHour(values, clockHour));
        const SunPosition exact = ReevaluatePosition(values, day, clockHour);
        ASSERT_TRUE(WithinLastBit(exact.altitude, position.altitude));
        ASSERT_TRUE(WithinLastBit(exact.azimuth, position.azimuth));
      }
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
