#include "sunpath/sun_stretches.h"

namespace korumba {
namespace {

// The moment within the minute that begins at startMinute when test changes, found by halving the
// minute until what is left is far below the 36 seconds of two decimals of an hour. A skyline can
// rise as steeply as a wall, so the positions at the two ends of the minute say little of where
// in it that happens.
double MomentOfChange(const SunAtHour& sun, const SkyTest& test, int startMinute) {
  constexpr int halvings = 12;  // to 0.015 seconds
  double before = startMinute / 60.0;
  double after = (startMinute + 1) / 60.0;
  const bool heldBefore = test(sun(before));
  for (int step = 0; step < halvings; ++step) {
    const double middle = (before + after) / 2;
    (test(sun(middle)) == heldBefore ? before : after) = middle;
  }
  return (before + after) / 2;
}

}  // namespace

DayOfMinutes EveryMinute(const SunAtHour& sun) {
  DayOfMinutes day;
  for (int minute = 0; minute <= minutesInDay; ++minute) day[minute] = sun(minute / 60.0);
  return day;
}

Stretches StretchesWhere(const SunAtHour& sun, const DayOfMinutes& day, const SkyTest& test) {
  std::array<bool, minutesInDay + 1> held;
  for (int minute = 0; minute <= minutesInDay; ++minute) held[minute] = test(day[minute]);
  Stretches result;
  double begin = 0;  // of the stretch under way, while the test holds
  for (int minute = 0; minute < minutesInDay; ++minute) {
    if (held[minute] == held[minute + 1]) continue;
    const double hour = MomentOfChange(sun, test, minute);
    if (held[minute + 1]) {
      begin = hour;
      if (!result.firstBegin) result.firstBegin = hour;
    } else {
      result.stretches.push_back({begin, hour});
      result.lastEnd = hour;
    }
  }
  if (held[minutesInDay]) result.stretches.push_back({begin, 24});
  for (const SunStretch& stretch : result.stretches) result.hours += stretch.end - stretch.begin;
  return result;
}

bool SeenAboveSkyline(const Skyline& skyline, const SkyPoint& sun) {
  return sun.altitude > skyline.AltitudeAt(sun.bearing);
}

}  // namespace korumba
