#include "sunpath/solar_geometry.h"

#include <cmath>

#include "base/arithmetic.h"
#include "sunpath/site.h"

// Each formula reads its singles as doubles (double{...}): the float overloads of std::sin and of
// the operators would otherwise round in single precision between the stores.

namespace korumba {

namespace {

// A sine or cosine of this magnitude or more is not passed to the arc sine but replaced by the
// angle it stands for, which keeps the square root of the arc sine away from zero.
constexpr double arcLimit = 0.999;

// The arc sine, taken through the arc tangent. Fault 5 beyond -1 to 1, fault 11 at either end.
double ArcSine(float value) {
  return std::atan(Divide(value, SquareRoot(1 - double{value} * double{value})));
}

// The hours of daylight for the cosine of the sunset hour angle. Beyond -1 to 1 the sun has no
// sunset hour angle: it stays above the horizon all day, or below it.
std::optional<Daylight> DaylightFor(float sunsetCosine, float radToDeg) {
  if (sunsetCosine >= 1) return std::nullopt;
  if (sunsetCosine <= -1) return Daylight{0, 24};
  // First the hour angle in radians, the arc cosine with 3.14159 for pi; being a little short of
  // pi, it puts sunset at the equator at 17.999996 and leaves 18:00 below the horizon.
  float sunsetHour = RoundToSingle(3.14159 / 2 - ArcSine(sunsetCosine));
  sunsetHour = RoundToSingle(double{radToDeg} * double{sunsetHour} / 15 + 12);
  return Daylight{RoundToSingle(24 - double{sunsetHour}), sunsetHour};
}

}  // namespace

SunDay ComputeSunDay(const PassValues& values, float dayIndex) {
  const double radToDeg = values.radToDeg;
  const float dayNumber = TableDayNumber(dayIndex);
  const float declination = RoundToSingle(
      (23.45 / radToDeg) * std::sin((double{dayNumber} + 284) / 365 * 360 / radToDeg));
  const float tanDeclination = RoundToSingle(std::tan(double{declination}));
  const float sunsetCosine = RoundToSingle(-double{values.tanLatitude} * double{tanDeclination});
  return SunDay{dayNumber, declination, RoundToSingle(std::sin(double{declination})),
                RoundToSingle(std::cos(double{declination})),
                DaylightFor(sunsetCosine, values.radToDeg)};
}

float ClockHourOf(float quarterIndex) { return RoundToSingle(double{quarterIndex} / 4); }

SunHour ComputeSunHour(const PassValues& values, float clockHour) {
  const float hourAngle = RoundToSingle(15 * (double{clockHour} - 12) / double{values.radToDeg});
  return {clockHour, hourAngle, std::cos(double{hourAngle})};
}

SunPositionPair ComputeSunPositionPair(const PassValues& values, const SunDay& day,
                                       double cosHourAngle) {
  const double radToDeg = values.radToDeg;
  const float sinAltitude =
      RoundToSingle(double{day.sinDeclination} * double{values.sinLatitude} +
                    (double{day.cosDeclination} * double{values.cosLatitude}) * cosHourAngle);
  const float altitude = std::fabs(double{sinAltitude}) < arcLimit
                             ? RoundToSingle(ArcSine(sinAltitude))
                             : RoundToSingle(90 / radToDeg);
  // The cosine of the stored altitude is never 0, not even for 90 / radToDeg (3.1e-7); a
  // cosAzimuth far beyond 1 that it gives is replaced below like any other beyond the limit.
  const float cosAzimuth = RoundToSingle(
      Divide((double{day.cosDeclination} * double{values.sinLatitude}) * cosHourAngle -
                 double{day.sinDeclination} * double{values.cosLatitude},
             std::cos(double{altitude})));
  if (std::fabs(double{cosAzimuth}) < arcLimit) {
    // The arc cosine, on the side of the hour angle: between 0 and pi, so that its single,
    // negated, is the single of its negation.
    return {altitude, RoundToSingle(double{values.piValue} / 2.0 - ArcSine(cosAzimuth)), true};
  }
  // The whole number first: 0 towards the reference direction, -180 degrees away from it.
  return {altitude, RoundToSingle((90 * Sign(cosAzimuth) - 90) / radToDeg), false};
}

SunPosition SunPositionPair::At(float hourAngle) const {
  return {altitude, turnsWithHour ? afternoonAzimuth * static_cast<float>(Sign(hourAngle))
                                  : afternoonAzimuth};
}

SunPosition ComputeSunPosition(const PassValues& values, const SunDay& day, const SunHour& hour) {
  return ComputeSunPositionPair(values, day, hour.cosHourAngle).At(hour.hourAngle);
}

}  // namespace korumba
