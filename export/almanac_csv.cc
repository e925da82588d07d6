#include "export/almanac_csv.h"

#include "export/date_moments.h"
#include "export/decimal_format.h"
#include "sunpath/sun_hours.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader =
    "date,utc_offset,sunrise,solar_noon,sunset,day_length_h,first_sun,last_sun,sun_hours\n";

}  // namespace

std::string AlmanacCsv(float latitudeDegrees, const Skyline& skyline, int year,
                       const std::optional<SiteClock>& clock) {
  std::string text(csvHeader);
  for (int dayOfYear = 1; dayOfYear <= DaysInYear(year); ++dayOfYear) {
    const YearDate date = DateInYear(year, dayOfYear);
    const SunHours hours =
        ComputeSunHoursOnSiteDay(latitudeDegrees, SiteDayNumberOf(date), skyline);
    const DateMoments moments(clock, date);
    text += IsoDateText(date);
    moments.AppendNoonOffset(text);
    moments.AppendMoment(text, hours.sunriseHour);
    moments.AppendMoment(text, 12.0);
    moments.AppendMoment(text, hours.sunsetHour);
    AppendCsvHours(text, hours.dayLength);
    moments.AppendMoment(text, hours.firstSunHour);
    moments.AppendMoment(text, hours.lastSunHour);
    AppendCsvHours(text, hours.sunHours);
    text += '\n';
  }
  return text;
}

}  // namespace korumba
