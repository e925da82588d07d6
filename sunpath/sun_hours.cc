#include "sunpath/sun_hours.h"

#include <algorithm>
#include <array>

#include "sunpath/site.h"
#include "sunpath/sun_course.h"

namespace korumba {
namespace {

constexpr int minutesInDay = 24 * 60;

// Minute 0 to 1440: both midnights, so that the last minute of the day has an end.
using DayOfMinutes = std::array<SkyPoint, minutesInDay + 1>;

DayOfMinutes EveryMinute(const SunCourse& course) {
  DayOfMinutes day;
  for (int minute = 0; minute <= minutesInDay; ++minute) day[minute] = course.At(minute / 60.0);
  return day;
}

bool SeenAbove(const Skyline& skyline, const SkyPoint& sun) {
  return sun.altitude > skyline.AltitudeAt(sun.bearing);
}

// The moment within the minute that begins at startMinute when the sun comes out above skyline
// or goes behind it, found by halving the minute until what is left is far below the 36 seconds
// of two decimals of an hour. A skyline can rise as steeply as a wall, so the heights at the two
// ends of the minute say little of where in it that happens.
double MomentOfChange(const SunCourse& course, const Skyline& skyline, int startMinute) {
  constexpr int halvings = 12;  // to 0.015 seconds
  double before = startMinute / 60.0;
  double after = (startMinute + 1) / 60.0;
  const bool seenBefore = SeenAbove(skyline, course.At(before));
  for (int step = 0; step < halvings; ++step) {
    const double middle = (before + after) / 2;
    (SeenAbove(skyline, course.At(middle)) == seenBefore ? before : after) = middle;
  }
  return (before + after) / 2;
}

// The stretches of a day in which the sun stands above skyline. A stretch shorter than a minute
// that begins and ends between the same two minutes is not seen.
struct Stretches {
  std::vector<SunStretch> stretches;
  std::optional<double> firstComingOut;
  std::optional<double> lastGoingBehind;
  double hours = 0;
};

Stretches StretchesAbove(const SunCourse& course, const DayOfMinutes& day, const Skyline& skyline) {
  std::array<bool, minutesInDay + 1> seen;
  for (int minute = 0; minute <= minutesInDay; ++minute) {
    seen[minute] = SeenAbove(skyline, day[minute]);
  }
  Stretches result;
  double begin = 0;  // of the stretch under way, while the sun is seen
  for (int minute = 0; minute < minutesInDay; ++minute) {
    if (seen[minute] == seen[minute + 1]) continue;
    const double hour = MomentOfChange(course, skyline, minute);
    if (seen[minute + 1]) {
      begin = hour;
      if (!result.firstComingOut) result.firstComingOut = hour;
    } else {
      result.stretches.push_back({begin, hour});
      result.lastGoingBehind = hour;
    }
  }
  if (seen[minutesInDay]) result.stretches.push_back({begin, 24});
  for (const SunStretch& stretch : result.stretches) result.hours += stretch.end - stretch.begin;
  return result;
}

// The hours of the day whose declination the table's formulas give for tableDayNumber.
SunHours SunHoursOfTableDay(float latitudeDegrees, double tableDayNumber, const Skyline& skyline) {
  const SunCourse course(latitudeDegrees, tableDayNumber);
  const DayOfMinutes day = EveryMinute(course);
  const Stretches overHorizon = StretchesAbove(course, day, Skyline());
  Stretches overSkyline = StretchesAbove(course, day, skyline);
  return {overHorizon.firstComingOut, overHorizon.lastGoingBehind,
          overHorizon.hours,          std::move(overSkyline.stretches),
          overSkyline.firstComingOut, overSkyline.lastGoingBehind,
          overSkyline.hours};
}

}  // namespace

SunHours ComputeSunHours(float latitudeDegrees, float dayIndex, const Skyline& skyline) {
  return SunHoursOfTableDay(latitudeDegrees, TableDayNumber(dayIndex), skyline);
}

}  // namespace korumba
