#include "export/sun_hours_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "sunpath/site.h"
#include "sunpath/sun_hours.h"
#include "sunpath/sun_path_table.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader =
    "day_index,date,other_date,sunrise_h,sunset_h,day_length_h,first_sun_h,last_sun_h,sun_hours,"
    "lost_hours\n";

void AppendHours(std::string& text, std::optional<double> hours) {
  text += ',';
  if (!hours) return;
  std::array<char, 32> digits;
  // + 0.0: a length that rounds to zero is written "0.00", never "-0.00".
  const auto result =
      std::to_chars(digits.begin(), digits.end(), *hours + 0.0, std::chars_format::fixed, 2);
  text.append(digits.data(), result.ptr);
}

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
    AppendHours(text, hours.sunriseHour);
    AppendHours(text, hours.sunsetHour);
    AppendHours(text, hours.dayLength);
    AppendHours(text, hours.firstSunHour);
    AppendHours(text, hours.lastSunHour);
    AppendHours(text, hours.sunHours);
    // The stretches over a skyline lie within those over the flat horizon; only rounding can
    // put them a hair beyond.
    AppendHours(text, std::max(0.0, hours.dayLength - hours.sunHours));
    text += '\n';
  }
  return text;
}

}  // namespace korumba
