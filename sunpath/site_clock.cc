#include "sunpath/site_clock.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sunpath/equation_of_time.h"

namespace korumba {
namespace {

constexpr double secondsInHour = 3600;
constexpr double secondsInDay = 24 * secondsInHour;
constexpr double hoursPerDegree = 1.0 / 15;
constexpr std::array<int, 12> daysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  return month == 2 && IsLeapYear(year) ? 29 : daysInMonth[month - 1];
}

// The clock's hours behind true solar time on date, before the zone's offset: the equation of
// time and the longitude's hours.
double MeanTimeLagHours(const SiteClock& clock, YearDate date) {
  return EquationOfTimeMinutes(SiteDayNumberOf(date)) / 60 +
         clock.longitudeDegrees * hoursPerDegree;
}

// The moment, in seconds since 1970-01-01 00:00 UTC, of hour on date in UTC.
std::int64_t UnixSecondsOf(YearDate date, double utcHour) {
  return static_cast<std::int64_t>(
      std::floor(UnixDayOf(date) * secondsInDay + utcHour * secondsInHour));
}

}  // namespace

int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

YearDate DateInYear(int year, int dayOfYear) {
  int month = 1;
  while (dayOfYear > DaysInMonth(year, month)) dayOfYear -= DaysInMonth(year, month++);
  return {year, month, dayOfYear};
}

std::string IsoDateText(YearDate date) {
  const auto digits = [](int value, int count) {
    std::string text(count, '0');
    for (int i = count - 1; i >= 0; --i, value /= 10) text[i] = char('0' + value % 10);
    return text;
  };
  return digits(date.year, 4) + '-' + digits(date.month, 2) + '-' + digits(date.day, 2);
}

// The whole years and months before a date are counted in eras of 400 years from 1 March of
// year 0, so that a leap day ends its year (Hinnant's days_from_civil and civil_from_days).
long UnixDayOf(YearDate date) {
  const int year = date.month <= 2 ? date.year - 1 : date.year;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return long{era} * 146097 + dayOfEra - 719468;
}

YearDate DateOfUnixDay(long day) {
  const long shifted = day + 719468;
  const long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const long dayOfEra = shifted - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int dayOfMonth = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, dayOfMonth};
}

double SiteDayNumberOf(YearDate date) {
  int dayOfYear = date.day;
  for (int month = 1; month < date.month; ++month) dayOfYear += DaysInMonth(date.year, month);
  return 1 + (dayOfYear - 1) * 365.0 / DaysInYear(date.year);
}

ClockReading ClockTimeOf(const SiteClock& clock, YearDate date, double solarHour) {
  const double utcHour = solarHour - MeanTimeLagHours(clock, date);
  const int offset = clock.zone.OffsetAt(UnixSecondsOf(date, utcHour));
  return {utcHour + offset / secondsInHour, offset};
}

SolarReading SolarTimeOf(const SiteClock& clock, YearDate date, double clockHour) {
  // The offset in force at a reading of the clock is the offset at the moment that reading less
  // that offset names: two rounds settle it, except across a jump of the clock.
  int offset = clock.zone.OffsetAt(UnixSecondsOf(date, clockHour));
  offset = clock.zone.OffsetAt(UnixSecondsOf(date, clockHour - offset / secondsInHour));
  return {clockHour - offset / secondsInHour + MeanTimeLagHours(clock, date), offset};
}

std::vector<int> OffsetsOfYear(const ClockYear& clockYear) {
  std::vector<int> offsets;
  for (int day = 1; day <= DaysInYear(clockYear.year); ++day) {
    offsets.push_back(
        ClockTimeOf(clockYear.clock, DateInYear(clockYear.year, day), 12).offsetSeconds);
  }
  std::sort(offsets.begin(), offsets.end());
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  return offsets;
}

}  // namespace korumba
