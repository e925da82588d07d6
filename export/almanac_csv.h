// A year's almanac as CSV: almanaque.csv, the moments of each date by the site's clock.
#ifndef KORUMBA_EXPORT_ALMANAC_CSV_H_
#define KORUMBA_EXPORT_ALMANAC_CSV_H_

#include <optional>
#include <string>

#include "sunpath/site_clock.h"
#include "sunpath/skyline.h"

namespace korumba {

// The header line "date,utc_offset,sunrise,solar_noon,sunset,day_length_h,first_sun,last_sun,
// sun_hours" (without the break), then one line for each date of year (1900 to 2200) in
// calendar order, with ComputeSunHoursOnSiteDay of latitudeDegrees behind skyline: the date
// ("2026-01-31"); the zone's offset at the solar noon ("-03:00"); the moments of sunrise, solar
// noon, sunset, first and last sun as the site's clock shows them, "HH:MM" rounded to the nearest
// minute (within the day: a moment that the clock puts on the day before or after is written as
// that day's hour); the day's length and the hours of sun in hours with 2 decimals. A moment that
// does not happen that day (midnight sun, polar night) is empty. Without a clock, the offset is
// empty and the moments are in true solar time. Every line ends with "\n".
std::string AlmanacCsv(float latitudeDegrees, const Skyline& skyline, int year,
                       const std::optional<SiteClock>& clock);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_ALMANAC_CSV_H_
