// A year's almanac of the real sun on the site's civil calendar: for each date that the site's
// clock shows in the year, the sunrise, the solar noon and the sunset that happen on it, each by
// the clock's offset at its own moment, and the sun behind the site's skyline. Without a zone
// the clock is true solar time at the prime meridian.
#ifndef KORUMBA_SUNPATH_CIVIL_ALMANAC_H_
#define KORUMBA_SUNPATH_CIVIL_ALMANAC_H_

#include <optional>
#include <vector>

#include "sunpath/site_clock.h"
#include "sunpath/skyline.h"
#include "sunpath/solar_position.h"

namespace korumba {

// One date of the almanac. The moments are hours from the date's midnight by its clock, 0 up to
// 24; a moment that does not happen on the date is empty (midnight sun, polar night, or a
// sunset after midnight, which belongs to the next date).
struct AlmanacDay {
  YearDate date;
  int noonOffsetSeconds;  // the clock's offset at the solar noon, east positive (0 for solar time)
  std::optional<double> sunrise;
  std::optional<double> solarNoon;
  std::optional<double> sunset;
  double dayLength;  // hours with the upper edge above the horizon in the noon's solar day
  // The first moment when the sun's upper edge comes out above the skyline and the last when it
  // goes behind it, in the solar day of the date's noon (from half a day before it to half a day
  // after it); on a flat skyline the date's sunrise and sunset.
  std::optional<double> firstSun;
  std::optional<double> lastSun;
  double sunHours;  // with the upper edge above the skyline, 0 to 24
};

// The almanac of year (firstClockYear to lastClockYear) at site behind skyline (whose bearings
// are the site's compass bearings), by zone's clock (a zone named for that year) or, without
// one, in true solar time at the prime meridian, whatever the site's longitude. One AlmanacDay
// for each date that the clock shows during the year, in calendar order: a date that the zone
// skips (Apia's 2011-12-30) has none. Does not fail.
std::vector<AlmanacDay> ComputeAlmanac(const SolarSite& site, const Skyline& skyline, int year,
                                       const TimeZone* zone);
// The same from sun, the geocentric sun of year as SunOfAlmanacYear gives it.
std::vector<AlmanacDay> ComputeAlmanac(const SolarSite& site, const Skyline& skyline, int year,
                                       const TimeZone* zone, const SunOverDays& sun);

// The geocentric sun of the days that the almanac of year looks at: from three days before the
// year to three days after it, at 0 h UT of each. Computed once, it serves the other files of the
// year as well. Does not fail.
SunOverDays SunOfAlmanacYear(int year);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_CIVIL_ALMANAC_H_
