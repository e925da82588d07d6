#include "sunpath/dated_sun.h"

#include <cmath>

#include "base/angles.h"
#include "base/fault.h"

namespace korumba {
namespace {

constexpr double secondsInDay = 86400;

GeocentricSun GeocentricSunAt(double julianDay) {
  return ComputeGeocentricSun(julianDay, DeltaTSeconds(julianDay));
}

std::int64_t UnixSecondsOfDayFraction(double julianDay, double dayFraction) {
  return static_cast<std::int64_t>(
      std::floor((julianDay - unixEpochJulianDay + dayFraction) * secondsInDay));
}

// The days between two on which the sun is computed in full.
constexpr int fullDayStride = 4;

// angle in degrees brought to -180 up to 180.
double AroundZero(double angle) { return std::remainder(angle, 360.0); }

// The sun at fraction (0 to 1) of the way from full[1] to full[2], by the cubic through the four,
// a stride apart: the angles as the shortest turns from full[1], which at whole days leave the
// sidereal time's own turns out.
GeocentricSun Between(const GeocentricSun* full, double fraction) {
  const double t = fraction;
  const double weights[4] = {-t * (t - 1) * (t - 2) / 6, (t + 1) * (t - 1) * (t - 2) / 2,
                             -(t + 1) * t * (t - 2) / 2, (t + 1) * t * (t - 1) / 6};
  const auto cubic = [&](double GeocentricSun::*field, bool angle) {
    const double base = full[1].*field;
    double sum = 0;
    for (int k = 0; k < 4; ++k) {
      const double difference = full[k].*field - base;
      sum += weights[k] * (angle ? AroundZero(difference) : difference);
    }
    return angle ? DegreesOnCircle(base + sum) : base + sum;
  };
  GeocentricSun sun;
  sun.rightAscensionDegrees = cubic(&GeocentricSun::rightAscensionDegrees, true);
  sun.declinationDegrees = cubic(&GeocentricSun::declinationDegrees, false);
  sun.siderealTimeDegrees = cubic(&GeocentricSun::siderealTimeDegrees, true);
  sun.distanceAu = cubic(&GeocentricSun::distanceAu, false);
  sun.equationOfTimeMinutes = cubic(&GeocentricSun::equationOfTimeMinutes, false);
  return sun;
}

}  // namespace

DatedSun::DatedSun(float typedLatitudeDegrees, const std::optional<SiteClock>& clock,
                   const SunAroundDay& days)
    : days_(days),
      northLatitudeDegrees_(NorthLatitudeOfTyped(typedLatitudeDegrees)),
      eastLongitudeDegrees_(clock ? clock->longitudeDegrees : 0),
      view_(SolarSite{northLatitudeDegrees_, eastLongitudeDegrees_}),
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
  return meanFraction - days_.EquationOfTimeAt(meanFraction) / (24 * 60);
}

SolarPosition DatedSun::Locate(double hour) const {
  return view_.Locate(days_.At(DayFractionOf(hour)));
}

DatedSun::Equatorial DatedSun::EquatorialAt(double hour) const {
  const GeocentricSun sun = days_.At(DayFractionOf(hour));
  return {sun.siderealTimeDegrees + eastLongitudeDegrees_ - sun.rightAscensionDegrees,
          sun.declinationDegrees};
}

double DatedSun::ClockHourOf(double hour) const {
  if (zone_ == nullptr) return hour;
  const int offset =
      zone_->OffsetAt(UnixSecondsOfDayFraction(days_.JulianDay(), DayFractionOf(hour)));
  return hour + (offset - midnightOffsetSeconds_) / 3600.0;
}

SunThroughYear::SunThroughYear(int year) : firstJulianDay_(JulianDayOfDate(year, 1, 1) - 1) {
  const int dayCount = DaysInYear(year) + 2;
  // The full days from a stride before the first day to two strides past the last one.
  std::vector<GeocentricSun> full;
  for (int day = -fullDayStride; day <= dayCount + 2 * fullDayStride; day += fullDayStride) {
    full.push_back(GeocentricSunAt(firstJulianDay_ + day));
  }
  days_.reserve(static_cast<std::size_t>(dayCount));
  for (int day = 0; day < dayCount; ++day) {
    const int step = day / fullDayStride;
    const int within = day % fullDayStride;
    const GeocentricSun* around = &full[static_cast<std::size_t>(step)];
    days_.push_back(within == 0 ? around[1]
                                : Between(around, static_cast<double>(within) / fullDayStride));
  }
}

SunAroundDay SunThroughYear::Next() {
  if (next_ + 2 >= days_.size()) RaiseFault(subscriptOutOfRange);
  const SunAroundDay days(firstJulianDay_ + static_cast<double>(next_ + 1), days_[next_],
                          days_[next_ + 1], days_[next_ + 2]);
  ++next_;
  return days;
}

}  // namespace korumba
