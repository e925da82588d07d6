#include "export/positions_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "sunpath/solar_position.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader = "date,time,utc,altitude_deg,azimuth_deg\n";
constexpr int secondsInDay = 86400;
constexpr int quarterHour = 15 * 60;
// "2027-01-01,00:15,2027-01-01T03:15Z,-63.123,170.456\n" and room to spare.
constexpr int longestRow = 64;

// Each row is written into a buffer of its own and appended whole: a year holds 35,040 of them.
char* WriteTwoDigits(char* out, int value) {
  *out++ = char('0' + value / 10);
  *out++ = char('0' + value % 10);
  return out;
}

// "HH:MM" of the seconds since midnight, the minute begun.
char* WriteClock(char* out, int seconds) {
  out = WriteTwoDigits(out, seconds / 3600);
  *out++ = ':';
  return WriteTwoDigits(out, seconds / 60 % 60);
}

// Thousandths of a degree as degrees with 3 decimals, "-12.345", "0.000".
char* WriteThousandths(char* out, long thousandths) {
  if (thousandths < 0) *out++ = '-';
  const long magnitude = std::abs(thousandths);
  out = std::to_chars(out, out + 16, magnitude / 1000).ptr;
  *out++ = '.';
  *out++ = char('0' + magnitude / 100 % 10);
  *out++ = char('0' + magnitude / 10 % 10);
  *out++ = char('0' + magnitude % 10);
  return out;
}

char* WriteText(char* out, const std::string& text) {
  return std::copy(text.begin(), text.end(), out);
}

}  // namespace

std::string PositionsCsv(float latitudeDegrees, int year, const SiteClock& clock) {
  const SunSeenFrom site(SolarSite{NorthLatitudeOfTyped(latitudeDegrees), clock.longitudeDegrees});
  const long newYear = UnixDayOf({year, 1, 1});
  const long nextNewYear = UnixDayOf({year + 1, 1, 1});
  // The clock is at most 14 hours from UTC: the year's quarter hours lie in its days and the
  // one on either side.
  const SunOverDays sun(newYear - 1, nextNewYear);
  std::string text(csvHeader);
  // A row takes at most 52 characters ("2027-01-01,00:15,2027-01-01T03:15Z,-63.123,170.456\n"),
  // and the year at most a day of rows more than its own: one allocation holds them.
  text.reserve(text.size() + (nextNewYear - newYear + 1) * 96 * 56);
  long shownDay = newYear - 1;
  std::string shownDate;
  for (long day = newYear - 1; day <= nextNewYear; ++day) {
    std::array<SolarPosition, secondsInDay / quarterHour> positions;
    site.LocateThroughDay(sun.Around(day), positions);
    const std::string utcDate = IsoDateText(DateOfUnixDay(day));
    for (int second = 0; second < secondsInDay; second += quarterHour) {
      const std::int64_t moment = std::int64_t{day} * secondsInDay + second;
      const std::int64_t local = moment + clock.zone.OffsetAt(moment);
      const long localDay =
          static_cast<long>((local - (local < 0 ? secondsInDay - 1 : 0)) / secondsInDay);
      if (localDay < newYear || localDay >= nextNewYear) continue;
      const SolarPosition& position = positions[second / quarterHour];
      if (localDay != shownDay) {
        shownDay = localDay;
        shownDate = IsoDateText(DateOfUnixDay(localDay));
      }
      char row[longestRow];
      char* out = WriteText(row, shownDate);
      *out++ = ',';
      out = WriteClock(out, static_cast<int>(local - std::int64_t{localDay} * secondsInDay));
      *out++ = ',';
      out = WriteText(out, utcDate);
      *out++ = 'T';
      out = WriteClock(out, second);
      *out++ = 'Z';
      *out++ = ',';
      out = WriteThousandths(out, std::lround(position.altitudeDegrees * 1000));
      *out++ = ',';
      // An azimuth a little short of north rounds to it.
      out = WriteThousandths(out, std::lround(position.azimuthDegrees * 1000) % 360000);
      *out++ = '\n';
      text.append(row, out);
    }
  }
  return text;
}

}  // namespace korumba
