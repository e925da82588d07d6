/*
 * Builds the almanac's CSV in one string, the header and then a row for each day that
 * ComputeAlmanac returns. The shorter overload works out the year's sun and hands it to the longer
 * one, which a caller that already has that sun can call directly.
 */
#include "export/almanac_csv.h"

#include "export/date_moments.h"
#include "export/decimal_format.h"
#include "sunpath/civil_almanac.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader =
    "date,utc_offset,sunrise,solar_noon,sunset,day_length_h,first_sun,last_sun,sun_hours\n";

}  // namespace

std::string AlmanacCsv(float latitudeDegrees, const Skyline& skyline, int year,
                       const std::optional<SiteClock>& clock) {
  return AlmanacCsv(latitudeDegrees, skyline, year, clock, SunOfAlmanacYear(year));
}

std::string AlmanacCsv(float latitudeDegrees, const Skyline& skyline, int year,
                       const std::optional<SiteClock>& clock, const SunOverDays& sun) {
  const SolarSite site{NorthLatitudeOfTyped(latitudeDegrees),
                       clock ? clock->longitudeDegrees : 0.0};
  std::string text(csvHeader);
  for (const AlmanacDay& day :
       ComputeAlmanac(site, skyline, year, clock ? &clock->zone : nullptr, sun)) {
    text += IsoDateText(day.date);
    text += ',';
    // The comma before it is written even without a clock, so the columns stay aligned.
    if (clock) text += OffsetClockText(day.noonOffsetSeconds);
    // Each Append call writes its own comma first, even for an empty value; their order must match
    // csvHeader.
    AppendCsvMoment(text, day.sunrise);
    AppendCsvMoment(text, day.solarNoon);
    AppendCsvMoment(text, day.sunset);
    AppendCsvHours(text, day.dayLength);
    AppendCsvMoment(text, day.firstSun);
    AppendCsvMoment(text, day.lastSun);
    AppendCsvHours(text, day.sunHours);
    text += '\n';
  }
  return text;
}

}  // namespace korumba
