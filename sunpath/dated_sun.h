// The real sun through one date at a site, on the time scale in which that date's moments are
// written: the clock's hours of the date where the site has a clock, else its true solar hours.
// What the window's year of sun (fachada.csv) sees the sun through.
#ifndef KORUMBA_SUNPATH_DATED_SUN_H_
#define KORUMBA_SUNPATH_DATED_SUN_H_

#include <cstddef>
#include <optional>
#include <vector>

#include "sunpath/site_clock.h"
#include "sunpath/solar_position.h"

namespace korumba {

// The sun on one date at a site (SolarPosition: apparent, refracted), at hours from 0 to 24 of
// the date's own scale. With a clock, the clock's hours from the date's midnight, each moment
// then read with the offset in force at it (ClockHourOf); on a date when the clock changes, the
// 24 hours from its midnight. Without one, the true solar hours of the date at the prime
// meridian: 12 is the sun's transit there.
class DatedSun {
 public:
  // typedLatitudeDegrees is -90 to 90, positive for the south as the program takes it; clock's
  // zone must hold the date's year; days is the sun around the date's 0 h UT (SunThroughYear).
  // Does not fault.
  DatedSun(float typedLatitudeDegrees, const std::optional<SiteClock>& clock,
           const SunAroundDay& days);

  // Where the sun stands at hour of the date's scale: its altitude apparent and true, and its
  // azimuth. Meant for 0 to 24; does not fault.
  SolarPosition Locate(double hour) const;

  // The sun on its daily circle at hour, in degrees, seen from the Earth's centre: its hour angle
  // at the site's meridian (any turn of it) and its declination. Does not fault.
  struct Equatorial {
    double hourAngle;
    double declination;
  };
  Equatorial EquatorialAt(double hour) const;

  // The site's latitude, positive to the north.
  double NorthLatitudeDegrees() const { return northLatitudeDegrees_; }

  // The hour of the date's scale as it is written: by the clock, with the offset in force at that
  // moment (beyond 0 or 24 where a change of the clock puts it there); in true solar time, itself.
  double ClockHourOf(double hour) const;

 private:
  // The day fraction after the date's 0 h UT of hour.
  double DayFractionOf(double hour) const;

  SunAroundDay days_;
  double northLatitudeDegrees_;
  double eastLongitudeDegrees_;  // the clock's longitude, or the prime meridian
  SunSeenFrom view_;             // the site's own figures, once for the many moments of a date
  const TimeZone* zone_;         // none for true solar time
  int midnightOffsetSeconds_;    // the clock's offset at the date's midnight
};

// The sun around each date of a year in turn, from 1 January. The geocentric sun is computed in
// full on one day in four and taken for the days between by the cubic through the four nearest:
// the two differ by a few hundred-thousandths of a degree (the Moon's monthly pull on the Earth
// and the nutation's fortnightly nod, which four days apart are not followed exactly), less than
// the interpolation within a day leaves, and a year takes a quarter of the heavy computations.
class SunThroughYear {
 public:
  explicit SunThroughYear(int year);

  // The sun around the next date: 1 January first; after the year's last date, the dates past
  // it are not held and raise the Fault subscriptOutOfRange.
  SunAroundDay Next();

 private:
  double firstJulianDay_;            // of 0 h UT on the day before 1 January
  std::vector<GeocentricSun> days_;  // from that day to the day after the year's last date
  std::size_t next_ = 0;             // the index of the day before the next date
};

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_DATED_SUN_H_
