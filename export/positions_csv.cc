#include "export/positions_csv.h"

#include <charconv>
#include <cmath>

#include "sunpath/solar_position.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader = "date,time,utc,altitude_deg,azimuth_deg\n";
constexpr int secondsInDay = 86400;
constexpr int quarterHour = 15 * 60;

void AppendTwoDigits(std::string& text, int value) {
  text += char('0' + value / 10);
  text += char('0' + value % 10);
}

// "HH:MM" of the seconds since midnight, the minute begun.
void AppendClock(std::string& text, int seconds) {
  AppendTwoDigits(text, seconds / 3600);
  text += ':';
  AppendTwoDigits(text, seconds / 60 % 60);
}

// Degrees with 3 decimals; one that rounds to zero as "0.000", whatever its sign.
void AppendDegrees(std::string& text, double degrees) {
  char digits[32];
  const double rounded = std::round(degrees * 1000) / 1000 + 0.0;
  const auto result =
      std::to_chars(digits, digits + sizeof digits, rounded, std::chars_format::fixed, 3);
  text.append(digits, result.ptr);
}

}  // namespace

std::string PositionsCsv(float latitudeDegrees, int year, const SiteClock& clock) {
  const SolarSite site{NorthLatitudeOfTyped(latitudeDegrees), clock.longitudeDegrees};
  const long newYear = UnixDayOf({year, 1, 1});
  const long nextNewYear = UnixDayOf({year + 1, 1, 1});
  // The clock is at most 14 hours from UTC: the year's quarter hours lie in its days and the
  // one on either side.
  const SunOverDays sun(newYear - 1, nextNewYear);
  std::string text(csvHeader);
  text.reserve(text.size() + (nextNewYear - newYear + 2) * 96 * 48);
  for (long day = newYear - 1; day <= nextNewYear; ++day) {
    const SunAroundDay days = sun.Around(day);
    const std::string utcDate = IsoDateText(DateOfUnixDay(day));
    for (int second = 0; second < secondsInDay; second += quarterHour) {
      const std::int64_t moment = std::int64_t{day} * secondsInDay + second;
      const std::int64_t local = moment + clock.zone.OffsetAt(moment);
      const long localDay =
          static_cast<long>((local - (local < 0 ? secondsInDay - 1 : 0)) / secondsInDay);
      if (localDay < newYear || localDay >= nextNewYear) continue;
      const SolarPosition position =
          LocateSun(days.At(static_cast<double>(second) / secondsInDay), site);
      text += IsoDateText(DateOfUnixDay(localDay));
      text += ',';
      AppendClock(text, static_cast<int>(local - std::int64_t{localDay} * secondsInDay));
      text += ',';
      text += utcDate;
      text += 'T';
      AppendClock(text, second);
      text += "Z,";
      AppendDegrees(text, position.altitudeDegrees);
      text += ',';
      const double azimuth = std::round(position.azimuthDegrees * 1000) / 1000;
      AppendDegrees(text, azimuth >= 360 ? azimuth - 360 : azimuth);
      text += '\n';
    }
  }
  return text;
}

}  // namespace korumba
