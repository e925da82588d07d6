#include "sunpath/solar_position.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/angles.h"
#include "base/fault.h"
#include "base/work_in_parts.h"
#include "sunpath/site_clock.h"
#include "sunpath/solar_terms.h"

namespace korumba {
namespace {

constexpr double j2000 = 2451545.0;
// The Earth turns through 360.985647° of sidereal time in a day of UT.
constexpr double siderealDegreesPerDay = 360.985647;
// The sun's parallax at the horizon at a distance of one astronomical unit.
constexpr double horizontalParallaxArcSeconds = 8.794;

double Revolution(double degrees) {
  const double reduced = degrees - 360 * std::floor(degrees / 360);
  // A value a rounding short of 360 would round up to it.
  return reduced < 360 ? reduced : 0;
}

// An angle reduced to -180 up to 180.
double HalfRevolution(double degrees) { return Revolution(degrees + 180) - 180; }

double Polynomial(std::initializer_list<double> coefficients, double t) {
  double sum = 0;
  for (auto it = std::rbegin(coefficients); it != std::rend(coefficients); ++it) {
    sum = sum * t + *it;
  }
  return sum;
}

// A heliocentric coordinate of the Earth from its series, in radians (or astronomical units),
// at julianMillennia from J2000 in Terrestrial Time.
double SumSeries(PeriodicSeries series, double julianMillennia) {
  double sum = 0;
  double power = 1;
  for (std::span<const PeriodicTerm> terms : series) {
    double part = 0;
    for (const PeriodicTerm& term : terms) {
      part += term.amplitude * std::cos(term.phase + term.frequency * julianMillennia);
    }
    sum += part * power;
    power *= julianMillennia;
  }
  return sum / 1e8;
}

struct Nutation {
  double longitude;  // degrees
  double obliquity;  // degrees
};

Nutation ComputeNutation(double julianCenturies) {
  const double t = julianCenturies;
  const double arguments[5] = {
      Polynomial({297.85036, 445267.111480, -0.0019142, 1 / 189474.0}, t),
      Polynomial({357.52772, 35999.050340, -0.0001603, -1 / 300000.0}, t),
      Polynomial({134.96298, 477198.867398, 0.0086972, 1 / 56250.0}, t),
      Polynomial({93.27191, 483202.017538, -0.0036825, 1 / 327270.0}, t),
      Polynomial({125.04452, -1934.136261, 0.0020708, 1 / 450000.0}, t),
  };
  Nutation nutation{0, 0};
  for (const NutationTerm& term : NutationTerms()) {
    double argument = 0;
    for (int i = 0; i < 5; ++i) argument += term.multiples[i] * arguments[i];
    argument *= degree;
    nutation.longitude += (term.longitudeSine + term.longitudeSineRate * t) * std::sin(argument);
    nutation.obliquity +=
        (term.obliquityCosine + term.obliquityCosineRate * t) * std::cos(argument);
  }
  // The coefficients are in units of 0.0001″.
  nutation.longitude /= 36000000;
  nutation.obliquity /= 36000000;
  return nutation;
}

// The mean obliquity of the ecliptic in degrees, Laskar's polynomial in units of 10 000 years.
double MeanObliquity(double julianMillennia) {
  const double u = julianMillennia / 10;
  const double arcSeconds = Polynomial(
      {84381.448, -4680.93, -1.55, 1999.25, -51.38, -249.67, -39.05, 7.12, 27.87, 5.79, 2.45}, u);
  return arcSeconds / 3600;
}

// The Greenwich mean sidereal time in degrees at julianDayUt.
double MeanSiderealTime(double julianDayUt) {
  const double days = julianDayUt - j2000;
  const double centuries = days / 36525;
  return Revolution(280.46061837 + 360.98564736629 * days + 0.000387933 * centuries * centuries -
                    centuries * centuries * centuries / 38710000);
}

// The refraction in degrees of the sun's light at a true altitude, in the site's air: Bennett's
// formula as the algorithm gives it, nothing while the upper edge is more than the standard
// refraction below the horizon.
double Refraction(double trueAltitude, const SolarSite& site) {
  constexpr double sunRadius = 0.26667;
  constexpr double horizonRefraction = 0.5667;
  if (trueAltitude < -(sunRadius + horizonRefraction)) return 0;
  return site.pressureMillibars / 1010 * 283 / (273 + site.temperatureCelsius) * 1.02 /
         (60 * std::tan((trueAltitude + 10.3 / (trueAltitude + 5.11)) * degree));
}

// An angle interpolated through its values a day before, on and a day after, n days from the
// middle one; the differences are taken the short way round, as right ascension wraps at 360.
double InterpolateAngle(double before, double on, double after, double n) {
  const double a = HalfRevolution(on - before);
  const double b = HalfRevolution(after - on);
  return on + n * (a + b + (b - a) * n) / 2;
}

double InterpolateValue(double before, double on, double after, double n) {
  const double a = on - before;
  const double b = after - on;
  return on + n * (a + b + (b - a) * n) / 2;
}

}  // namespace

double NorthLatitudeOfTyped(double typedLatitudeDegrees) { return -typedLatitudeDegrees; }

double JulianDayOfUnixSeconds(double unixSeconds) {
  return unixEpochJulianDay + unixSeconds / 86400;
}

double JulianDayOfDate(int year, int month, int day) {
  return unixEpochJulianDay + static_cast<double>(UnixDayOf({year, month, day}));
}

double DeltaTSeconds(double julianDayUt) {
  const double y = 2000 + (julianDayUt - j2000) / 365.25;
  const double u = (y - 1820) / 100;
  if (y < 1900 || y >= 2150) return -20 + 32 * u * u;
  if (y < 1920) return Polynomial({-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}, y - 1900);
  if (y < 1941) return Polynomial({21.20, 0.84493, -0.076100, 0.0020936}, y - 1920);
  if (y < 1961) return Polynomial({29.07, 0.407, -1 / 233.0, 1 / 2547.0}, y - 1950);
  if (y < 1986) return Polynomial({45.45, 1.067, -1 / 260.0, -1 / 718.0}, y - 1975);
  if (y < 2005) {
    return Polynomial({63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}, y - 2000);
  }
  if (y < 2050) return Polynomial({62.92, 0.32217, 0.005589}, y - 2000);
  return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

GeocentricSun ComputeGeocentricSun(double julianDayUt, double deltaTSeconds) {
  const double julianCenturies = (julianDayUt + deltaTSeconds / 86400 - j2000) / 36525;
  const double julianMillennia = julianCenturies / 10;
  const double earthLongitude = SumSeries(EarthLongitudeSeries(), julianMillennia) / degree;
  const double earthLatitude = SumSeries(EarthLatitudeSeries(), julianMillennia) / degree;
  const double distance = SumSeries(EarthRadiusSeries(), julianMillennia);
  // The sun, seen from the Earth, stands opposite the Earth seen from the sun.
  const double geocentricLongitude = Revolution(earthLongitude + 180);
  const double geocentricLatitude = -earthLatitude * degree;
  const Nutation nutation = ComputeNutation(julianCenturies);
  const double obliquity = (MeanObliquity(julianMillennia) + nutation.obliquity) * degree;
  const double aberration = -20.4898 / (3600 * distance);
  const double longitude = (geocentricLongitude + nutation.longitude + aberration) * degree;

  const double rightAscension = std::atan2(std::sin(longitude) * std::cos(obliquity) -
                                               std::tan(geocentricLatitude) * std::sin(obliquity),
                                           std::cos(longitude));
  const double declination =
      std::asin(std::sin(geocentricLatitude) * std::cos(obliquity) +
                std::cos(geocentricLatitude) * std::sin(obliquity) * std::sin(longitude));
  const double equationOfEquinoxes = nutation.longitude * std::cos(obliquity);
  const double meanLongitude = Polynomial(
      {280.4664567, 360007.6982779, 0.03032028, 1 / 49931.0, -1 / 15300.0, -1 / 2000000.0},
      julianMillennia);

  GeocentricSun sun;
  sun.rightAscensionDegrees = Revolution(rightAscension / degree);
  sun.declinationDegrees = declination / degree;
  sun.siderealTimeDegrees = Revolution(MeanSiderealTime(julianDayUt) + equationOfEquinoxes);
  sun.distanceAu = distance;
  sun.equationOfTimeMinutes = 4 * HalfRevolution(meanLongitude - 0.0057183 -
                                                 sun.rightAscensionDegrees + equationOfEquinoxes);
  return sun;
}

SunSeenFrom::SunSeenFrom(const SolarSite& site)
    : site_(site),
      sinLatitude_(std::sin(site.northLatitudeDegrees * degree)),
      cosLatitude_(std::cos(site.northLatitudeDegrees * degree)) {
  // The site on the Earth's ellipsoid, in equatorial radii: its distance from the axis and from
  // the equator's plane.
  constexpr double polarRatio = 0.99664719;
  constexpr double earthRadiusMeters = 6378140;
  const double u = std::atan(polarRatio * std::tan(site.northLatitudeDegrees * degree));
  const double height = site.elevationMeters / earthRadiusMeters;
  fromAxis_ = std::cos(u) + height * cosLatitude_;
  fromEquator_ = polarRatio * std::sin(u) + height * sinLatitude_;
}

SolarPosition SunSeenFrom::Locate(const GeocentricSun& sun) const {
  const double hourAngle =
      (sun.siderealTimeDegrees + site_.eastLongitudeDegrees - sun.rightAscensionDegrees) * degree;
  const double declination = sun.declinationDegrees * degree;
  // Its cosine once: a call that may set errno is not merged with the same call by the compiler.
  const double cosDeclination = std::cos(declination);
  const MeridianDirection direction{cosDeclination * std::cos(hourAngle),
                                    cosDeclination * std::sin(hourAngle), std::sin(declination)};
  return Seen(direction, sun.distanceAu, sun.declinationDegrees, sun.equationOfTimeMinutes);
}

void SunSeenFrom::LocateThroughDay(const SunAroundDay& days,
                                   std::span<SolarPosition> positions) const {
  LocateAtSteps(days, 0, 1.0 / static_cast<double>(positions.size()), positions);
}

void SunSeenFrom::LocateAtSteps(const SunAroundDay& days, double firstFraction, double stepFraction,
                                std::span<SolarPosition> positions) const {
  // The sun's direction in the equator's frame (x to the equinox, z to the pole) on each of the
  // three days, interpolated as the angles are; the site's meridian turns with the sidereal
  // time, evenly through the day, so that its sine and cosine go round step by step.
  const auto equatorial = [](const GeocentricSun& sun) {
    const double rightAscension = sun.rightAscensionDegrees * degree;
    const double declination = sun.declinationDegrees * degree;
    return MeridianDirection{std::cos(declination) * std::cos(rightAscension),
                             std::cos(declination) * std::sin(rightAscension),
                             std::sin(declination)};
  };
  const GeocentricSun& before = days.Before();
  const GeocentricSun& on = days.On();
  const GeocentricSun& after = days.After();
  const MeridianDirection b = equatorial(before);
  const MeridianDirection o = equatorial(on);
  const MeridianDirection a = equatorial(after);
  const double turn = siderealDegreesPerDay * stepFraction * degree;
  const double cosTurn = std::cos(turn);
  const double sinTurn = std::sin(turn);
  const double start = (on.siderealTimeDegrees + site_.eastLongitudeDegrees +
                        siderealDegreesPerDay * firstFraction) *
                       degree;
  double cosSidereal = std::cos(start);
  double sinSidereal = std::sin(start);
  for (size_t k = 0; k < positions.size(); ++k) {
    const double n = firstFraction + static_cast<double>(k) * stepFraction;
    const double x = InterpolateValue(b.x, o.x, a.x, n);
    const double y = InterpolateValue(b.y, o.y, a.y, n);
    const double z = InterpolateValue(b.z, o.z, a.z, n);
    const MeridianDirection direction{x * cosSidereal + y * sinSidereal,
                                      x * sinSidereal - y * cosSidereal, z};
    positions[k] =
        Seen(direction, InterpolateValue(before.distanceAu, on.distanceAu, after.distanceAu, n),
             InterpolateValue(before.declinationDegrees, on.declinationDegrees,
                              after.declinationDegrees, n),
             InterpolateValue(before.equationOfTimeMinutes, on.equationOfTimeMinutes,
                              after.equationOfTimeMinutes, n));
    const double turnedCos = cosSidereal * cosTurn - sinSidereal * sinTurn;
    sinSidereal = sinSidereal * cosTurn + cosSidereal * sinTurn;
    cosSidereal = turnedCos;
  }
}

SolarPosition SunSeenFrom::Seen(const MeridianDirection& direction, double distanceAu,
                                double declinationDegrees, double equationOfTimeMinutes) const {
  // The sun's place from the site is its place from the Earth's centre less the site's, in
  // equatorial radii: the parallax as the algorithm's formulas give it, exactly. 1/sin of the
  // parallax, 8.8″, is 1/p + p/6 to the last digit of a double.
  const double parallax = horizontalParallaxArcSeconds / (3600 * distanceAu) * degree;
  const double distance = 1 / parallax + parallax / 6;
  const double x = distance * direction.x - fromAxis_;
  const double y = distance * direction.y;
  const double z = distance * direction.z - fromEquator_;
  const double up = x * cosLatitude_ + z * sinLatitude_;
  const double north = z * cosLatitude_ - x * sinLatitude_;
  const double trueAltitude = std::atan2(up, std::sqrt(north * north + y * y)) / degree;
  SolarPosition position;
  position.altitudeDegrees = trueAltitude + Refraction(trueAltitude, site_);
  position.trueAltitudeDegrees = trueAltitude;
  position.azimuthDegrees = Revolution(std::atan2(-y, north) / degree);
  position.declinationDegrees = declinationDegrees;
  position.equationOfTimeMinutes = equationOfTimeMinutes;
  return position;
}

SolarPosition LocateSun(const GeocentricSun& sun, const SolarSite& site) {
  return SunSeenFrom(site).Locate(sun);
}

SolarPosition ComputeSolarPosition(double julianDayUt, const SolarSite& site) {
  return ComputeSolarPosition(julianDayUt, DeltaTSeconds(julianDayUt), site);
}

SolarPosition ComputeSolarPosition(double julianDayUt, double deltaTSeconds,
                                   const SolarSite& site) {
  return LocateSun(ComputeGeocentricSun(julianDayUt, deltaTSeconds), site);
}

SunAroundDay::SunAroundDay(double julianDayAt0hUt, double deltaTSeconds)
    : julianDay_(julianDayAt0hUt),
      before_(ComputeGeocentricSun(julianDayAt0hUt - 1, deltaTSeconds)),
      on_(ComputeGeocentricSun(julianDayAt0hUt, deltaTSeconds)),
      after_(ComputeGeocentricSun(julianDayAt0hUt + 1, deltaTSeconds)) {}

SunAroundDay::SunAroundDay(double julianDayAt0hUt)
    : SunAroundDay(julianDayAt0hUt, DeltaTSeconds(julianDayAt0hUt + 0.5)) {}

namespace {

// An angle a few turns from 0 up to 360 brought into it, without a division: the interpolated
// sun's angles are a few turns away at most, and there are many of them.
double NearRevolution(double degrees) {
  while (degrees >= 360) degrees -= 360;
  while (degrees < 0) degrees += 360;
  return degrees;
}

}  // namespace

GeocentricSun SunAroundDay::At(double dayFraction) const {
  const double n = dayFraction;
  GeocentricSun sun;
  sun.rightAscensionDegrees = NearRevolution(InterpolateAngle(
      before_.rightAscensionDegrees, on_.rightAscensionDegrees, after_.rightAscensionDegrees, n));
  sun.declinationDegrees = InterpolateValue(before_.declinationDegrees, on_.declinationDegrees,
                                            after_.declinationDegrees, n);
  sun.siderealTimeDegrees = NearRevolution(on_.siderealTimeDegrees + siderealDegreesPerDay * n);
  sun.distanceAu = InterpolateValue(before_.distanceAu, on_.distanceAu, after_.distanceAu, n);
  sun.equationOfTimeMinutes = EquationOfTimeAt(n);
  return sun;
}

double SunAroundDay::EquationOfTimeAt(double dayFraction) const {
  return InterpolateValue(before_.equationOfTimeMinutes, on_.equationOfTimeMinutes,
                          after_.equationOfTimeMinutes, dayFraction);
}

SunOverDays::SunOverDays(long firstDay, long lastDay)
    : firstDay_(firstDay), days_(static_cast<size_t>(std::max(0L, lastDay - firstDay + 3))) {
  const auto compute = [this](size_t, size_t from, size_t to) {
    for (size_t index = from; index < to; ++index) {
      const double julianDay =
          unixEpochJulianDay + static_cast<double>(firstDay_ - 1) + static_cast<double>(index);
      days_[index] = ComputeGeocentricSun(julianDay, DeltaTSeconds(julianDay));
    }
  };
  // A year's days are some 370 runs of the full algorithm, two milliseconds that everything
  // dated waits for: they are shared among a few threads, each with a run of days of its own
  // that is long enough to be worth the thread's start.
  constexpr size_t daysWorthAThread = 48;
  WorkInParts(days_.size(), std::min<size_t>(8, days_.size() / daysWorthAThread), compute);
}

SunAroundDay SunOverDays::Around(long day) const {
  const long index = day - firstDay_ + 1;
  if (index < 1 || index + 1 >= static_cast<long>(days_.size())) RaiseFault(subscriptOutOfRange);
  return SunAroundDay(unixEpochJulianDay + static_cast<double>(day), days_[index - 1], days_[index],
                      days_[index + 1]);
}

namespace {

// The geocentric hour angle in degrees, -180 up to 180, of the sun at dayFraction.
double HourAngleAt(const SunAroundDay& days, double eastLongitude, double dayFraction) {
  const GeocentricSun sun = days.At(dayFraction);
  return HalfRevolution(sun.siderealTimeDegrees + eastLongitude - sun.rightAscensionDegrees);
}

// The hour angle in degrees at which the sun's centre, seen from the site, stands at
// riseAltitudeDegrees, empty when it stays above or below it all day. Seen from the Earth's
// centre it then stands higher by the parallax of the horizon, 8.8″: a dozen seconds of a polar
// sunrise.
std::optional<double> RiseHourAngle(double northLatitude, const GeocentricSun& sun) {
  const double altitude =
      riseAltitudeDegrees + horizontalParallaxArcSeconds / 3600 / sun.distanceAu;
  const double declination = sun.declinationDegrees;
  const double cosine = (std::sin(altitude * degree) -
                         std::sin(northLatitude * degree) * std::sin(declination * degree)) /
                        (std::cos(northLatitude * degree) * std::cos(declination * degree));
  if (!(std::fabs(cosine) <= 1)) return std::nullopt;
  return std::acos(cosine) / degree;
}

constexpr double millisecondInDays = 1e-3 / 86400;
constexpr int maxSteps = 12;

// The moment, as a day fraction, when the sun's hour angle is side times its rise hour angle
// for its own declination at that moment (side -1 for the rise, 1 for the set), starting from
// a guess; empty when the declination on the way leaves no such moment.
std::optional<double> SolveRiseOrSet(const SunAroundDay& days, const SolarSite& site, double guess,
                                     int side) {
  double m = guess;
  for (int step = 0; step < maxSteps; ++step) {
    const std::optional<double> target = RiseHourAngle(site.northLatitudeDegrees, days.At(m));
    if (!target) return std::nullopt;
    const double change =
        HalfRevolution(side * *target - HourAngleAt(days, site.eastLongitudeDegrees, m)) /
        siderealDegreesPerDay;
    m += change;
    if (std::fabs(change) < millisecondInDays) return m;
  }
  return m;
}

// The rise (side -1) or set (1) of the solar day whose transit is at transit: first from the
// declination at the transit, then, where that one never reaches the horizon, from the one half
// a day towards the event, where the sun first or last reaches it on a day next to a polar day
// or night.
std::optional<double> RiseOrSet(const SunAroundDay& days, const SolarSite& site, double transit,
                                int side) {
  for (double start : {transit, transit + side * 0.5}) {
    const std::optional<double> hourAngle =
        RiseHourAngle(site.northLatitudeDegrees, days.At(start));
    if (!hourAngle) continue;
    return SolveRiseOrSet(days, site, transit + side * *hourAngle / siderealDegreesPerDay, side);
  }
  return std::nullopt;
}

}  // namespace

SunEvents ComputeSunEvents(const SunAroundDay& days, const SolarSite& site) {
  double transit = 0.5 - site.eastLongitudeDegrees / 360;
  for (int step = 0; step < maxSteps; ++step) {
    const double change =
        -HourAngleAt(days, site.eastLongitudeDegrees, transit) / siderealDegreesPerDay;
    transit += change;
    if (std::fabs(change) < millisecondInDays) break;
  }
  const double latitude = site.northLatitudeDegrees * degree;
  const double declination = days.At(transit).declinationDegrees * degree;
  SunEvents events;
  events.transit = days.JulianDay() + transit;
  events.transitAltitudeDegrees = std::asin(std::sin(latitude) * std::sin(declination) +
                                            std::cos(latitude) * std::cos(declination)) /
                                  degree;
  const auto julianDay = [&](std::optional<double> fraction) -> std::optional<double> {
    if (!fraction) return std::nullopt;
    return days.JulianDay() + *fraction;
  };
  events.rise = julianDay(RiseOrSet(days, site, transit, -1));
  events.set = julianDay(RiseOrSet(days, site, transit, 1));
  return events;
}

}  // namespace korumba
