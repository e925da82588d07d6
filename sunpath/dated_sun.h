// The sun on a date of a year at a site: the one door through which the outputs that name dates
// see the sun, as an apparent position at each true solar hour of the date.
#ifndef KORUMBA_SUNPATH_DATED_SUN_H_
#define KORUMBA_SUNPATH_DATED_SUN_H_

#include "sunpath/site_clock.h"
#include "sunpath/sun_stretches.h"

namespace korumba {

// The sun at latitudeDegrees (-90 to 90, typed positive for the south) on date, at the true solar
// hours of that date (0 to 24): the course of the table's formulas with the declination of the
// site's date (SiteDayNumberOf), the centre of the sun. Does not fault.
SunAtHour SunOnDate(float latitudeDegrees, YearDate date);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_DATED_SUN_H_
