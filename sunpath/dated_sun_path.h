// The labelled charts' sky on the real sun of a year: the table's 19 days, each drawn at the
// declination of the dates it stands for in that year, every quarter hour of true solar time.
// The specification's own table (sun_path_table) keeps its formulas for the dialogue, the PNGs
// and tabla.csv.
#ifndef KORUMBA_SUNPATH_DATED_SUN_PATH_H_
#define KORUMBA_SUNPATH_DATED_SUN_PATH_H_

#include <optional>

#include "sunpath/pass_values.h"
#include "sunpath/site_clock.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// The dates of year whose sun a day curve draws.
struct DayCurveDates {
  YearDate first;                  // the site's date of the table's day
  std::optional<YearDate> second;  // the date with the nearest declination on the other side of
                                   // a solstice; none at the solstices
};

// The dates of the curve of dayIndex (1 to 19) in year (1900 to 2200): the site's date of the
// table's day (SiteDayNumber, CalendarDateOf), and, except at the solstices (day indices 1 and
// 19), the date on the other side of a solstice whose declination at the site's mean noon is
// nearest to its own, as classic sun-path diagrams pair them: never more than 0.2° apart, half a
// day's change at the equinoxes. eastLongitude places the noon (0 for the prime meridian). Does not
// fail.
DayCurveDates DatesOfDayCurve(int dayIndex, int year, double eastLongitude);

// The table of the labelled charts for the typed latitude of values on the real sun of year:
// day index d at the mean of its dates' declinations (DatesOfDayCurve) at the site's mean noon,
// quarter q at the true solar hour q / 4; the apparent altitude (refracted for 1010 hPa and
// 10 °C) and the table azimuth in radians by values's radToDeg, belowHorizon where the sun's
// apparent centre is not above the horizon. A day's sun is taken at one declination, as the
// table takes it: within the 0.2° of a day's change of one. Does not fail.
SunPathTable ComputeDatedSunPathTable(const PassValues& values, double eastLongitude, int year);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_DATED_SUN_PATH_H_
