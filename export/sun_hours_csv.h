// The hours of sun of the table's days as CSV: horas.csv.
#ifndef KORUMBA_EXPORT_SUN_HOURS_CSV_H_
#define KORUMBA_EXPORT_SUN_HOURS_CSV_H_

#include <string>

#include "sunpath/skyline.h"

namespace korumba {

// The header line "day_index,date,other_date,sunrise_h,sunset_h,day_length_h,first_sun_h,
// last_sun_h,sun_hours,lost_hours" (without the breaks), then one line per day index from 1 to
// 19 with the ComputeSunHours of latitudeDegrees behind skyline: the date at the site ("MM-DD"),
// the other date of the same curve (empty at the solstices), and the hours in true solar time
// with 2 decimals, empty where there is no such moment. lost_hours is the day's length less the
// hours of sun. Every line ends with "\n".
std::string SunHoursCsv(float latitudeDegrees, const Skyline& skyline);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_SUN_HOURS_CSV_H_
