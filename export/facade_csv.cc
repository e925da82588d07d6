/*
 * Writes a year's sun on a window as CSV, one row for each date, by passing each day's sun through
 * ComputeWindowSun and appending the results to one string.
 */
#include "export/facade_csv.h"

#include "export/date_moments.h"
#include "export/decimal_format.h"
#include "sunpath/dated_sun.h"
#include "sunpath/window_sun.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader = "date,first_sun,last_sun,sun_hours,shaded_hours\n";

}  // namespace

std::string FacadeCsv(float latitudeDegrees, const Skyline& skyline, int year,
                      const std::optional<SiteClock>& clock, const Facade& facade) {
  std::string text(csvHeader);
  SunThroughYear sunOfYear(year);
  for (int dayOfYear = 1; dayOfYear <= DaysInYear(year); ++dayOfYear) {
    const YearDate date = DateInYear(year, dayOfYear);
    // Next() takes no date, so it must be called exactly once in each pass to stay in step with
    // dayOfYear.
    const DatedSun sun(latitudeDegrees, clock, sunOfYear.Next());
    const WindowSun window = ComputeWindowSun(sun, skyline, facade);
    const auto clockHour = [&sun](std::optional<double> hour) {
      return hour ? std::optional(sun.ClockHourOf(*hour)) : std::nullopt;
    };
    text += IsoDateText(date);
    AppendCsvMoment(text, clockHour(window.firstSunHour));
    AppendCsvMoment(text, clockHour(window.lastSunHour));
    // Durations, so unlike the two moments they do not go through ClockHourOf.
    AppendCsvHours(text, window.sunHours);
    AppendCsvHours(text, window.shadedHours);
    text += '\n';
  }
  return text;
}

}  // namespace korumba
