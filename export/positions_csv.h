// A year of the sun's positions as CSV: posiciones.csv, the apparent altitude and the azimuth
// every quarter hour, for the tools of solar energy that read hourly data.
#ifndef KORUMBA_EXPORT_POSITIONS_CSV_H_
#define KORUMBA_EXPORT_POSITIONS_CSV_H_

#include <string>

#include "sunpath/site_clock.h"

namespace korumba {

// The header line "date,time,utc,altitude_deg,azimuth_deg" (without the break), then one line
// for every quarter hour of UTC whose date by the site's clock lies in year (1900 to 2200; the
// year the clock's zone was named for), in the order of time, night hours included: the date
// and the time on the clock ("2027-01-01", "00:15"; a clock of local mean time, with seconds in
// its offset, shows the minute that has begun), the moment in UTC ("2027-01-01T03:15Z"), the
// sun's apparent altitude (refracted for 1010 hPa and 10 °C, negative below the horizon) and
// its azimuth clockwise from true north, 0 up to 360, each in degrees with 3 decimals, at
// latitudeDegrees (typed positive for the south) and the clock's longitude. Every line ends
// with "\n".
std::string PositionsCsv(float latitudeDegrees, int year, const SiteClock& clock);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_POSITIONS_CSV_H_
