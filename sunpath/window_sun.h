// The sun on a window through a day: when it shines on it, past the skyline, the façade and the
// shading devices, and how long the devices hold it back.
#ifndef KORUMBA_SUNPATH_WINDOW_SUN_H_
#define KORUMBA_SUNPATH_WINDOW_SUN_H_

#include <optional>

#include "sunpath/dated_sun.h"
#include "sunpath/shadow_angles.h"
#include "sunpath/skyline.h"

namespace korumba {

// The moments and hours of one day on a window, in hours of the day's own scale.
struct WindowSun {
  // The first moment when the sun begins to shine on the window and the last when it ends; none
  // when it does neither that day. When it shines at midnight the first can follow the last.
  std::optional<double> firstSunHour;
  std::optional<double> lastSunHour;
  // The hours of sun on the window: in front of the façade, above the skyline, and outside the
  // full shade of every device.
  double sunHours = 0;
  // The hours with the sun in front of the façade and above the skyline, but the window in the
  // full shade of a device.
  double shadedHours = 0;
};

// The sun through the date of sun on the window of facade behind skyline: while it shows over the
// skyline (ShowsOverSkyline: its upper edge, as the almanac counts it), stands in front of the
// façade (InFrontOfFacade) and outside the full shade of the devices (ShadedByDevices), on its
// apparent position. The façade and each device part the sky by a plane through the site, and a
// level skyline by a cone about the zenith: the sun's daily circle crosses each in closed form,
// and each crossing that changes what the window gets is then found on the real sun to a second.
// Where the circle only grazes a plane, and within the heights of a skyline that is not level,
// the real sun is looked at every minute: a stretch shorter than a minute that begins and ends
// between two looks there is not seen. Does not fault.
WindowSun ComputeWindowSun(const DatedSun& sun, const Skyline& skyline, const Facade& facade);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_WINDOW_SUN_H_
