#include "sunpath/dated_sun.h"

#include <cmath>

namespace korumba {
namespace {

constexpr double secondsInDay = 86400;
constexpr double unixEpochJulianDay = 2440587.5;

GeocentricSun GeocentricSunAt(double julianDay) {
  return ComputeGeocentricSun(julianDay, DeltaTSeconds(julianDay));
}

std::int64_t UnixSecondsOfDayFraction(double julianDay, double dayFraction) {
  return static_cast<std::int64_t>(
      std::floor((julianDay - unixEpochJulianDay + dayFraction) * secondsInDay));
}

}  // namespace

DatedSun::DatedSun(float typedLatitudeDegrees, const std::optional<SiteClock>& clock,
                   const SunAroundDay& days)
    : days_(days),
      eastLongitudeDegrees_(clock ? clock->longitudeDegrees : 0),
      view_(SolarSite{NorthLatitudeOfTyped(typedLatitudeDegrees), eastLongitudeDegrees_}),
      zone_(clock ? &clock->zone : nullptr),
      midnightOffsetSeconds_(0) {
  if (zone_ != nullptr) {
    // The offset in force at the clock's midnight: read at the midnight that the offset at the
    // UT midnight gives, which settles it away from a change of the clock.
    const int first = zone_->OffsetAt(UnixSecondsOfDayFraction(days_.JulianDay(), 0));
    midnightOffsetSeconds_ =
        zone_->OffsetAt(UnixSecondsOfDayFraction(days_.JulianDay(), -first / secondsInDay));
  }
}

double DatedSun::DayFractionOf(double hour) const {
  if (zone_ != nullptr) return (hour * 3600 - midnightOffsetSeconds_) / secondsInDay;
  // The true solar hour is the hour angle's, 12 at the transit: the mean time at the site less
  // the equation of time, which moves by less than a second in the hour around any moment.
  const double meanFraction = (hour - eastLongitudeDegrees_ / 15) / 24;
  return meanFraction - days_.At(meanFraction).equationOfTimeMinutes / (24 * 60);
}

SkyPoint DatedSun::At(double hour) const {
  const SolarPosition position = view_.Locate(days_.At(DayFractionOf(hour)));
  return {position.altitudeDegrees, position.azimuthDegrees};
}

double DatedSun::ClockHourOf(double hour) const {
  if (zone_ == nullptr) return hour;
  const int offset =
      zone_->OffsetAt(UnixSecondsOfDayFraction(days_.JulianDay(), DayFractionOf(hour)));
  return hour + (offset - midnightOffsetSeconds_) / 3600.0;
}

SunThroughYear::SunThroughYear(int year)
    : nextJulianDay_(JulianDayOfDate(year, 1, 1)),
      before_(GeocentricSunAt(nextJulianDay_ - 1)),
      on_(GeocentricSunAt(nextJulianDay_)) {}

SunAroundDay SunThroughYear::Next() {
  const GeocentricSun after = GeocentricSunAt(nextJulianDay_ + 1);
  const SunAroundDay days(nextJulianDay_, before_, on_, after);
  before_ = on_;
  on_ = after;
  ++nextJulianDay_;
  return days;
}

}  // namespace korumba
