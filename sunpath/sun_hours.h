// The hours of sun that a site gets on a day of the table: sunrise and sunset over the flat
// horizon, and the stretches of sun over a skyline. The sun's position comes from the table's
// formulas (Cooper's declination, the hour angle, the altitude from its sine, the azimuth from
// its cosine), evaluated in double precision every minute of true solar time (StretchesWhere).
#ifndef KORUMBA_SUNPATH_SUN_HOURS_H_
#define KORUMBA_SUNPATH_SUN_HOURS_H_

#include <optional>
#include <vector>

#include "sunpath/skyline.h"
#include "sunpath/sun_stretches.h"

namespace korumba {

// The moments and lengths of one day, in true solar hours.
struct SunHours {
  // The moments when the sun rises over the flat horizon and sets below it; none on a day of
  // midnight sun or of polar night.
  std::optional<double> sunriseHour;
  std::optional<double> sunsetHour;
  double dayLength = 0;  // with the sun above the flat horizon, 0 to 24
  // The stretches with the sun above the skyline, in the order of the day.
  std::vector<SunStretch> stretches;
  // The first moment when the sun comes out above the skyline, and the last when it goes behind
  // it; none when it does neither that day. On a day when the sun is seen at midnight the
  // first can come after the last.
  std::optional<double> firstSunHour;
  std::optional<double> lastSunHour;
  double sunHours = 0;  // the length of all the stretches
};

// Computes the hours of day dayIndex (1 to 19, the table's days) at latitudeDegrees (-90 to 90,
// typed positive for the south) behind skyline, whose bearings are the site's. The sun is seen
// when its altitude is above the skyline's at its bearing; each moment where that changes is
// found within the minute around it by halving it. Does not fault.
SunHours ComputeSunHours(float latitudeDegrees, float dayIndex, const Skyline& skyline);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SUN_HOURS_H_
