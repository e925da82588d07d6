#include "sunpath/site_clock.h"

#include <array>

namespace korumba {
namespace {

constexpr std::array<int, 12> daysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  return month == 2 && IsLeapYear(year) ? 29 : daysInMonth[month - 1];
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

}  // namespace korumba
