// The site's clock and the dates of a year: the site's longitude and time zone, and the
// Gregorian calendar's days counted from 1970-01-01 and back.
#ifndef KORUMBA_SUNPATH_SITE_CLOCK_H_
#define KORUMBA_SUNPATH_SITE_CLOCK_H_

#include <string>

#include "sunpath/time_zone.h"

namespace korumba {

constexpr int firstClockYear = 1900;
constexpr int lastClockYear = 2200;

// A date of the Gregorian calendar.
struct YearDate {
  int year;
  int month;  // 1 to 12
  int day;    // 1 to 31
  bool operator==(const YearDate&) const = default;
};

// 366 for a leap year, else 365.
int DaysInYear(int year);

// The date of dayOfYear (1 to DaysInYear(year)) of year.
YearDate DateInYear(int year, int dayOfYear);

// "2026-01-31".
std::string IsoDateText(YearDate date);

// The days from 1970-01-01 to date, negative before it, and back. They do not fail.
long UnixDayOf(YearDate date);
YearDate DateOfUnixDay(long day);

// The site's longitude and time zone. The zone holds the offsets of one year (TimeZone::Named).
struct SiteClock {
  double longitudeDegrees;  // -180 to 180, east positive
  TimeZone zone;
};

// A site's clock through one year (firstClockYear to lastClockYear), the year of its zone.
struct ClockYear {
  SiteClock clock;
  int year;
};

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SITE_CLOCK_H_
