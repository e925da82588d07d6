/*
 * Builds the almanac as one string, a line for each date of the year. The sun's hours are computed
 * in solar time, and a short-lived DateClock then turns each moment into clock text for that date,
 * or leaves it solar without a clock. Lengths of time bypass the clock.
 */
#include "export/almanac_csv.h"

#include <cmath>

#include "export/decimal_format.h"
#include "sunpath/sun_hours.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader =
    "date,utc_offset,sunrise,solar_noon,sunset,day_length_h,first_sun,last_sun,sun_hours\n";
constexpr int minutesInDay = 24 * 60;

// The hour (any number, the day before or after included) as "HH:MM" of its own day, rounded to
// the nearest minute.
std::string ClockText(double hour) {
  // Rounding to whole minutes before the split keeps "05:60" from appearing: 5.9999 gives 360 and
  // "06:00". The remainder keeps its sign, so -0.5 gives -30, then 1410 and "23:30".
  int minutes = static_cast<int>(std::lround(hour * 60)) % minutesInDay;
  if (minutes < 0) minutes += minutesInDay;
  const int hours = minutes / 60;
  minutes %= 60;
  return {char('0' + hours / 10), char('0' + hours % 10), ':', char('0' + minutes / 10),
          char('0' + minutes % 10)};
}

// The moments of one date, by the site's clock when there is one.
class DateClock {
 public:
  DateClock(const std::optional<SiteClock>& clock, YearDate date) : clock_(clock), date_(date) {}

  void AppendMoment(std::string& text, std::optional<double> solarHour) const {
    // The comma comes before the check, so a missing moment still keeps its column.
    text += ',';
    if (!solarHour) return;
    text += ClockText(clock_ ? ClockTimeOf(*clock_, date_, *solarHour).hour : *solarHour);
  }

  void AppendNoonOffset(std::string& text) const {
    text += ',';
    if (clock_) text += OffsetClockText(ClockTimeOf(*clock_, date_, 12).offsetSeconds);
  }

 private:
  // A reference: the clock passed in must outlive this object.
  const std::optional<SiteClock>& clock_;
  YearDate date_;
};

}  // namespace

std::string AlmanacCsv(float latitudeDegrees, const Skyline& skyline, int year,
                       const std::optional<SiteClock>& clock) {
  std::string text(csvHeader);
  for (int dayOfYear = 1; dayOfYear <= DaysInYear(year); ++dayOfYear) {
    const YearDate date = DateInYear(year, dayOfYear);
    const SunHours hours =
        ComputeSunHoursOnSiteDay(latitudeDegrees, SiteDayNumberOf(date), skyline);
    const DateClock moments(clock, date);
    // The appends below must keep the order of csvHeader.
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
