// The stretches of a day during which the sun stands where a test says, as above a skyline. The
// sun is looked at every minute, and each moment where the answer changes is found within its
// minute by halving it: the quarter hours of the table are too coarse for an hour that is read to
// the minute.
#ifndef KORUMBA_SUNPATH_SUN_STRETCHES_H_
#define KORUMBA_SUNPATH_SUN_STRETCHES_H_

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "sunpath/skyline.h"
#include "sunpath/sun_course.h"

namespace korumba {

// A stretch of sun, in hours from 0 to 24 of the day. A stretch that goes on through midnight is
// cut there into one that begins at 0 and one that ends at 24.
struct SunStretch {
  double begin;
  double end;
};

// Where the sun stands at an hour of a day, 0 to 24 on the day's own scale (true solar time for
// the table's days), as an apparent position. It must not fault.
using SunAtHour = std::function<SkyPoint(double hour)>;

// Whether the sun at a position counts.
using SkyTest = std::function<bool(const SkyPoint&)>;

constexpr int minutesInDay = 24 * 60;

// The sun at every minute of a day, 0 to 1440: both midnights, so that the last minute of the day
// has an end.
using DayOfMinutes = std::array<SkyPoint, minutesInDay + 1>;

// sun at every minute of its day.
DayOfMinutes EveryMinute(const SunAtHour& sun);

// The stretches of a day in which test holds for the sun, in the order of the day, with the
// first moment when it begins to hold, the last when it ends, and their length in all.
struct Stretches {
  std::vector<SunStretch> stretches;
  std::optional<double> firstBegin;  // none if it never begins within the day
  std::optional<double> lastEnd;     // none if it never ends within the day
  double hours = 0;
};

// The stretches of the day of sun (whose minutes are day) in which test holds. A stretch shorter
// than a minute that begins and ends between the same two minutes is not seen; each moment of a
// change is found to within 0.015 seconds.
Stretches StretchesWhere(const SunAtHour& sun, const DayOfMinutes& day, const SkyTest& test);

// Whether the sun at sun is seen above skyline at its bearing.
bool SeenAboveSkyline(const Skyline& skyline, const SkyPoint& sun);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SUN_STRETCHES_H_
