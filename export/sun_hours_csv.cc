/*
 * Builds one CSV text of the hours of sun at a latitude behind a skyline, one row per day of the
 * table. The dates in a row follow from the day index alone, the hours from ComputeSunHours with
 * the latitude and the skyline.
 */
#include "export/sun_hours_csv.h"

#include <algorithm>
#include <optional>

#include "export/decimal_format.h"
#include "sunpath/site.h"
#include "sunpath/sun_hours.h"
#include "sunpath/sun_path_table.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader =
    "day_index,date,other_date,sunrise_h,sunset_h,day_length_h,first_sun_h,last_sun_h,sun_hours,"
    "lost_hours\n";

}  // namespace

std::string SunHoursCsv(float latitudeDegrees, const Skyline& skyline) {
  std::string text(csvHeader);
  for (int d = 1; d <= lastDayIndex; ++d) {
    const float dayIndex = static_cast<float>(d);
    const SunHours hours = ComputeSunHours(latitudeDegrees, dayIndex, skyline);
    text += std::to_string(d) + ',' + MonthDayText(CalendarDateOf(SiteDayNumber(dayIndex))) + ',';
    if (const std::optional<CalendarDate> other = SameCurveDate(dayIndex)) {
      text += MonthDayText(*other);
    }
    // No comma is written after the other date: AppendCsvHours puts one before its own field, so
    // an empty date or hour still keeps its column.
    AppendCsvHours(text, hours.sunriseHour);
    AppendCsvHours(text, hours.sunsetHour);
    AppendCsvHours(text, hours.dayLength);
    AppendCsvHours(text, hours.firstSunHour);
    AppendCsvHours(text, hours.lastSunHour);
    AppendCsvHours(text, hours.sunHours);
    // The stretches over a skyline lie within those over the flat horizon; only rounding can
    // put them a hair beyond.
    AppendCsvHours(text, std::max(0.0, hours.dayLength - hours.sunHours));
    text += '\n';
  }
  return text;
}

}  // namespace korumba
