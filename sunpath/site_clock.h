// The site's clock: true solar time at the site turned into the time its clocks show, and back,
// on a date of a year. The clock runs behind the sun by the equation of time, by the longitude's
// hours (longitude / 15, east positive) and ahead by the zone's offset on that date:
//   clock = solar - E / 60 - longitude / 15 + offset.
// This module and the dates of a year are the only place where that is computed.
#ifndef KORUMBA_SUNPATH_SITE_CLOCK_H_
#define KORUMBA_SUNPATH_SITE_CLOCK_H_

#include <string>
#include <vector>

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

// The day number at the site that the formulas of a year of 365 days take for date: its day of
// the year, with the days of a leap year spread over those 365 so that 31 December is the end of
// the year in both (1 for 1 January, 365 for 31 December of a common year, 365.003 of a leap
// year).
double SiteDayNumberOf(YearDate date);

// The site's longitude and time zone. The zone holds the offsets of one year (TimeZone::Named):
// the functions below take dates of that year.
struct SiteClock {
  double longitudeDegrees;  // -180 to 180, east positive
  TimeZone zone;
};

// A time on the site's clock and the zone's offset then.
struct ClockReading {
  double hour;        // the clock's hour from midnight of the date; below 0 or 24 or more when
                      // the moment falls on the day before or after
  int offsetSeconds;  // east positive
};

// The clock's reading at solarHour (true solar time, 0 to 24) on date at the site: with the
// offset that the zone has at that moment.
ClockReading ClockTimeOf(const SiteClock& clock, YearDate date, double solarHour);

// A moment in true solar time at the site and the zone's offset then.
struct SolarReading {
  double solarHour;   // from the site's solar midnight of the date, as ClockReading's hour
  int offsetSeconds;  // east positive
};

// The true solar hour at which the site's clock shows clockHour on date, with the offset in force
// then: the inverse of ClockTimeOf. Where the clock jumps (a change of summer time), an hour that
// it skips or shows twice is read with one of the offsets on either side.
SolarReading SolarTimeOf(const SiteClock& clock, YearDate date, double clockHour);

// A site's clock through one year (firstClockYear to lastClockYear), the year of its zone.
struct ClockYear {
  SiteClock clock;
  int year;
};

// The offsets, in seconds and from the least, that the zone has at the site's solar noons of the
// year: one for most zones, two where summer time is kept.
std::vector<int> OffsetsOfYear(const ClockYear& clockYear);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SITE_CLOCK_H_
