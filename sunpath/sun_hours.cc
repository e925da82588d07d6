/*
 * Scans one day's sun positions twice, against a flat horizon and against the given skyline, and
 * joins the results.
 */
#include "sunpath/sun_hours.h"

#include "sunpath/site.h"
#include "sunpath/sun_course.h"

namespace korumba {

SunHours ComputeSunHours(float latitudeDegrees, float dayIndex, const Skyline& skyline) {
  const SunCourse course(latitudeDegrees, TableDayNumber(dayIndex));
  const SunAtHour sun = [&course](double hour) { return course.At(hour); };
  const DayOfMinutes day = EveryMinute(sun);
  // Using the same test for both makes a flat skyline's hours equal the horizon's.
  const Skyline flat;
  const Stretches overHorizon =
      StretchesWhere(sun, day, [&flat](const SkyPoint& at) { return SeenAboveSkyline(flat, at); });
  // Not const, so that its stretches can be moved out.
  Stretches overSkyline = StretchesWhere(
      sun, day, [&skyline](const SkyPoint& at) { return SeenAboveSkyline(skyline, at); });
  return {overHorizon.firstBegin, overHorizon.lastEnd,
          overHorizon.hours,      std::move(overSkyline.stretches),
          overSkyline.firstBegin, overSkyline.lastEnd,
          overSkyline.hours};
}

}  // namespace korumba
