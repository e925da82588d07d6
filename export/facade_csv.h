// The sun on a window through a year as CSV: fachada.csv.
#ifndef KORUMBA_EXPORT_FACADE_CSV_H_
#define KORUMBA_EXPORT_FACADE_CSV_H_

#include <optional>
#include <string>

#include "sunpath/shadow_angles.h"
#include "sunpath/site_clock.h"
#include "sunpath/skyline.h"

namespace korumba {

// The header line "date,first_sun,last_sun,sun_hours,shaded_hours" (without the break), then one
// line for each date of year (1900 to 2200) in calendar order, with ComputeWindowSun of the real
// sun at latitudeDegrees on that date (DatedSun: by clock, else in true solar time) on the window
// of facade behind skyline: the date ("2026-01-31"); the first and last moments of sun on the
// window, "HH:MM" rounded to the nearest minute of its day (AppendCsvMoment); the hours of sun
// on the window and those of full shade by its devices, with 2 decimals. A moment that does not
// happen that day is empty. Every line ends with "\n".
std::string FacadeCsv(float latitudeDegrees, const Skyline& skyline, int year,
                      const std::optional<SiteClock>& clock, const Facade& facade);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_FACADE_CSV_H_
