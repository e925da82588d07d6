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
  for (int dayOfYear = 1; dayOfYear <= DaysInYear(year); ++dayOfYear) {
    const YearDate date = DateInYear(year, dayOfYear);
    const WindowSun window = ComputeWindowSun(SunOnDate(latitudeDegrees, date), skyline, facade);
    const DateMoments moments(clock, date);
    text += IsoDateText(date);
    moments.AppendMoment(text, window.firstSunHour);
    moments.AppendMoment(text, window.lastSunHour);
    AppendCsvHours(text, window.sunHours);
    AppendCsvHours(text, window.shadedHours);
    text += '\n';
  }
  return text;
}

}  // namespace korumba
