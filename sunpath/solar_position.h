// The sun as it stands in the sky, for everything that names a date: Reda and Andreas's Solar
// Position Algorithm (±0.0003° from -2000 to 6000), with Espenak and Meeus's ΔT, in the
// astronomers' conventions: latitude positive to the north, longitude to the east, azimuth
// clockwise from true north, instants in Universal Time as Julian days. The dialogue's
// table keeps its own formulas (sun_path_table); nothing dated uses them.
#ifndef KORUMBA_SUNPATH_SOLAR_POSITION_H_
#define KORUMBA_SUNPATH_SOLAR_POSITION_H_

#include <optional>
#include <span>
#include <vector>

namespace korumba {

// The Julian day of 1970-01-01 00:00 UT.
inline constexpr double unixEpochJulianDay = 2440587.5;

// The altitude of the sun's centre at sunrise and sunset as the almanacs count them: its upper
// edge (16′ above the centre) on a bare horizon under the standard refraction of 34′.
inline constexpr double riseAltitudeDegrees = -0.8333;

// A site as the solar position takes it. The refraction is worked out for its pressure and
// temperature; the standard atmosphere of 1010 hPa and 10 °C is the almanacs'.
struct SolarSite {
  double northLatitudeDegrees;  // -90 to 90, positive to the NORTH
  double eastLongitudeDegrees;  // -180 to 180, positive to the east
  double elevationMeters = 0;
  double pressureMillibars = 1010;
  double temperatureCelsius = 10;
};

// The program's typed latitude, positive to the SOUTH, as the north-positive latitude of a
// SolarSite. Does not fail.
double NorthLatitudeOfTyped(double typedLatitudeDegrees);

// The Julian day of a moment given in seconds since 1970-01-01 00:00 UT. Does not fail.
double JulianDayOfUnixSeconds(double unixSeconds);

// The Julian day of 0 h UT on a date of the proleptic Gregorian calendar (month 1 to 12, day 1
// to 31; a day past the month's end runs on into the next). Does not fail.
double JulianDayOfDate(int year, int month, int day);

// ΔT, Terrestrial Time less Universal Time, in seconds at a moment given as a Julian day:
// Espenak and Meeus's polynomials, fitted to the observed values from 1900 to the present and
// extrapolated to 2200; outside 1900 to 2200 their long-term parabola. Does not fail.
double DeltaTSeconds(double julianDayUt);

// The sun seen from the Earth's centre at one moment.
struct GeocentricSun {
  double rightAscensionDegrees;  // apparent, 0 up to 360
  double declinationDegrees;     // apparent
  double siderealTimeDegrees;    // the apparent sidereal time at Greenwich, 0 up to 360
  double distanceAu;             // from the Earth to the sun
  double equationOfTimeMinutes;  // apparent less mean solar time, -20 to 20
};

// The sun from the Earth's centre at julianDayUt, with the ΔT given in seconds. Does not fail.
GeocentricSun ComputeGeocentricSun(double julianDayUt, double deltaTSeconds);

// The sun at a site at one moment.
struct SolarPosition {
  double altitudeDegrees;        // of the centre, apparent: seen from the site, refracted
  double trueAltitudeDegrees;    // of the centre seen from the site, without the refraction
  double azimuthDegrees;         // clockwise from true north, 0 up to 360
  double declinationDegrees;     // geocentric, apparent
  double equationOfTimeMinutes;  // apparent less mean solar time
};

// The sun seen from one site, from its geocentric coordinates at the same moment: the parallax
// of the site and, while the sun's upper edge is not far below the horizon, the refraction of
// the site's air. The site's own figures are worked out once, for the many moments of a year.
class SunAroundDay;

class SunSeenFrom {
 public:
  explicit SunSeenFrom(const SolarSite& site);

  // The sun at the site at the moment of sun. Does not fail.
  SolarPosition Locate(const GeocentricSun& sun) const;

  // The sun at the site at positions.size() moments evenly spaced through the middle day of days
  // from its 0 h UT (moment k is k / positions.size() days after it), as Locate(days.At(...))
  // gives them to a ten-thousandth of a degree, as close as either is to the full computation,
  // and faster, for the many moments of a year. Does not fail.
  void LocateThroughDay(const SunAroundDay& days, std::span<SolarPosition> positions) const;
  // The same at positions.size() moments from firstFraction of days's middle day after its 0 h
  // UT, one every stepFraction of a day, all within that day or a few minutes past its end (the
  // direction is interpolated, not the angles: farther out, the two part by more): a short run
  // of moments, such as the minutes of a quarter hour, as fast. Does not fail.
  void LocateAtSteps(const SunAroundDay& days, double firstFraction, double stepFraction,
                     std::span<SolarPosition> positions) const;

 private:
  // The sun's direction from the Earth's centre in the frame of the site's meridian: x on the
  // meridian in the equator's plane, y to the west, z to the pole.
  struct MeridianDirection {
    double x;
    double y;
    double z;
  };
  SolarPosition Seen(const MeridianDirection& direction, double distanceAu,
                     double declinationDegrees, double equationOfTimeMinutes) const;

  SolarSite site_;
  double sinLatitude_;
  double cosLatitude_;
  double fromAxis_;     // the site's distance from the Earth's axis, in equatorial radii
  double fromEquator_;  // and from the equator's plane
};

// SunSeenFrom(site).Locate(sun), for one moment. Does not fail.
SolarPosition LocateSun(const GeocentricSun& sun, const SolarSite& site);

// The sun at site at julianDayUt, with the ΔT of DeltaTSeconds or the one given. Does not fail.
SolarPosition ComputeSolarPosition(double julianDayUt, const SolarSite& site);
SolarPosition ComputeSolarPosition(double julianDayUt, double deltaTSeconds, const SolarSite& site);

// The geocentric sun over a day and its two neighbours, computed at 0 h UT of each of the three
// and interpolated in between as Reda and Andreas's rise-and-set routine does: within 0.0001°
// of the full computation and a thousand times faster, for many moments of one day.
class SunAroundDay {
 public:
  // The three days around the one that begins at julianDayAt0hUt, with the ΔT given, or that
  // of DeltaTSeconds at its noon.
  SunAroundDay(double julianDayAt0hUt, double deltaTSeconds);
  explicit SunAroundDay(double julianDayAt0hUt);
  // The same from the sun already computed at 0 h UT of the three days.
  SunAroundDay(double julianDayAt0hUt, const GeocentricSun& before, const GeocentricSun& on,
               const GeocentricSun& after)
      : julianDay_(julianDayAt0hUt), before_(before), on_(on), after_(after) {}

  // The Julian day of the middle day's 0 h UT.
  double JulianDay() const { return julianDay_; }
  // The sun at 0 h UT of the day before, the middle day and the day after.
  const GeocentricSun& Before() const { return before_; }
  const GeocentricSun& On() const { return on_; }
  const GeocentricSun& After() const { return after_; }

  // The sun at dayFraction days after the middle day's 0 h UT; meant for -1 to 2, where the
  // interpolation holds. Does not fail.
  GeocentricSun At(double dayFraction) const;
  // At(dayFraction).equationOfTimeMinutes alone, for the many moments that only need it.
  double EquationOfTimeAt(double dayFraction) const;

 private:
  double julianDay_;
  GeocentricSun before_;
  GeocentricSun on_;
  GeocentricSun after_;
};

// The geocentric sun at 0 h UT on a run of days, each computed once (with the ΔT of
// DeltaTSeconds), for the many days of a year.
class SunOverDays {
 public:
  // The days from firstDay to lastDay, counted from 1970-01-01, and one on either side.
  SunOverDays(long firstDay, long lastDay);

  // The three days around day, from firstDay to lastDay; any other raises the Fault
  // subscriptOutOfRange.
  SunAroundDay Around(long day) const;

 private:
  long firstDay_;
  std::vector<GeocentricSun> days_;  // from firstDay - 1 to lastDay + 1
};

// A solar day at a site: its transit, and the sunrise before it and the sunset after it, each
// a Julian day in UT. A rise or a set that does not happen (the sun's centre stays above or
// below riseAltitudeDegrees) is empty.
struct SunEvents {
  double transit;
  double transitAltitudeDegrees;  // geocentric and unrefracted
  std::optional<double> rise;
  std::optional<double> set;
};

// The solar day at site whose transit lies within half a day of the local mean noon, at the
// site's longitude, of days's middle day: each moment solved to a millisecond on the
// interpolated sun. The rise and set are those of the centre seen from the site (with the
// parallax) at riseAltitudeDegrees. Does not fail.
SunEvents ComputeSunEvents(const SunAroundDay& days, const SolarSite& site);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SOLAR_POSITION_H_
