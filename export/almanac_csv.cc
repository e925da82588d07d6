#include "export/almanac_csv.h"

#include <cmath>

#include "export/decimal_format.h"
#include "sunpath/civil_almanac.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader =
    "date,utc_offset,sunrise,solar_noon,sunset,day_length_h,first_sun,last_sun,sun_hours\n";
constexpr int minutesInDay = 24 * 60;

// The hour of a day as "HH:MM", rounded to the nearest minute; a moment in the last half minute
// of the day reads as the midnight that ends it, "00:00".
std::string ClockText(double hour) {
  int minutes = static_cast<int>(std::lround(hour * 60)) % minutesInDay;
  if (minutes < 0) minutes += minutesInDay;
  const int hours = minutes / 60;
  minutes %= 60;
  return {char('0' + hours / 10), char('0' + hours % 10), ':', char('0' + minutes / 10),
          char('0' + minutes % 10)};
}

void AppendMoment(std::string& text, std::optional<double> hour) {
  text += ',';
  if (hour) text += ClockText(*hour);
}

}  // namespace

std::string AlmanacCsv(float latitudeDegrees, const Skyline& skyline, int year,
                       const std::optional<SiteClock>& clock) {
  const SolarSite site{NorthLatitudeOfTyped(latitudeDegrees),
                       clock ? clock->longitudeDegrees : 0.0};
  std::string text(csvHeader);
  for (const AlmanacDay& day :
       ComputeAlmanac(site, skyline, year, clock ? &clock->zone : nullptr)) {
    text += IsoDateText(day.date);
    text += ',';
    if (clock) text += OffsetClockText(day.noonOffsetSeconds);
    AppendMoment(text, day.sunrise);
    AppendMoment(text, day.solarNoon);
    AppendMoment(text, day.sunset);
    AppendCsvHours(text, day.dayLength);
    AppendMoment(text, day.firstSun);
    AppendMoment(text, day.lastSun);
    AppendCsvHours(text, day.sunHours);
    text += '\n';
  }
  return text;
}

}  // namespace korumba
