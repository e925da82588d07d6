// A year's almanac as CSV: almanaque.csv, the moments of each date by the site's clock.
#ifndef KORUMBA_EXPORT_ALMANAC_CSV_H_
#define KORUMBA_EXPORT_ALMANAC_CSV_H_

#include <optional>
#include <string>

#include "sunpath/site_clock.h"
#include "sunpath/skyline.h"
#include "sunpath/solar_position.h"

namespace korumba {

// The header line "date,utc_offset,sunrise,solar_noon,sunset,day_length_h,first_sun,last_sun,
// sun_hours" (without the break), then one line for each date of ComputeAlmanac at
// latitudeDegrees (typed positive for the south) behind skyline in year (1900 to 2200), by the
// clock's zone and at its longitude: the date ("2026-01-31"); the zone's offset at the solar noon
// ("-03:00", "-04:16:48" with seconds); the moments of sunrise, solar noon, sunset, first and
// last sun by the clock, "HH:MM" rounded to the nearest minute (the first and last sun of the
// noon's solar day may fall on another date, written as that date's hour); the day's length and
// the hours of sun in hours with 2 decimals. A moment that does not happen on the date is empty.
// Without a clock, the offset is empty and the moments are in true solar time at the prime
// meridian. Every line ends with "\n".
std::string AlmanacCsv(float latitudeDegrees, const Skyline& skyline, int year,
                       const std::optional<SiteClock>& clock);
// The same from sun, the geocentric sun of year as SunOfAlmanacYear gives it.
std::string AlmanacCsv(float latitudeDegrees, const Skyline& skyline, int year,
                       const std::optional<SiteClock>& clock, const SunOverDays& sun);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_ALMANAC_CSV_H_
