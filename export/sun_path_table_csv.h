// The table of a pass as CSV: tabla.csv.
#ifndef KORUMBA_EXPORT_SUN_PATH_TABLE_CSV_H_
#define KORUMBA_EXPORT_SUN_PATH_TABLE_CSV_H_

#include <string>

#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// The table as CSV text: the header line
// "quarter_index,day_index,clock_hour,day_number,altitude_rad,azimuth_rad,date,altitude_deg,
// bearing_deg", then one line per entry with both indices from 1, quarter by quarter and within
// each quarter day by day (q = 1 for d = 1 to 19, then q = 2, ...). clock_hour is q / 4,
// day_number the day of the year of ComputeSunDay, and every single is written with 9
// significant digits, so that it reads back to the same single: belowHorizon reads "-9". date is
// the month and day at the site ("12-20"), altitude_deg and bearing_deg the altitude and the
// compass bearing in degrees with 2 decimals (0.00 to 359.99), both empty for an entry without
// sun. Every line ends with "\n".
std::string SunPathTableCsv(const SunPathTable& table, const PassValues& values);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_SUN_PATH_TABLE_CSV_H_
