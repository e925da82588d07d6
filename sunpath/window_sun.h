// The sun on a window through a day: when it shines on it, past the skyline, the façade and the
// shading devices, and how long the devices hold it back.
#ifndef KORUMBA_SUNPATH_WINDOW_SUN_H_
#define KORUMBA_SUNPATH_WINDOW_SUN_H_

#include <optional>

#include "sunpath/shadow_angles.h"
#include "sunpath/skyline.h"
#include "sunpath/sun_stretches.h"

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

// The sun through the day of sun, at a site of northLatitudeDegrees (positive to the north), on
// the window of facade behind skyline: seen while its upper
// edge is above the skyline (SeenAboveSkyline), in front of the façade (InFrontOfFacade), and
// outside the full shade of the devices (ShadedByDevices). The sun is looked at every three hours
// and, where it could reach the skyline, the façade's plane or a device's in between, turning
// with the sky about the pole, closer and closer down to a minute; each change is then found to
// a second. A stretch shorter than a minute that begins and ends between two looks is not seen.
// Does not fault.
WindowSun ComputeWindowSun(const SunAtHour& sun, double northLatitudeDegrees,
                           const Skyline& skyline, const Facade& facade);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_WINDOW_SUN_H_
