#include "sunpath/window_sun.h"

#include "sunpath/dated_sun.h"

namespace korumba {

WindowSun ComputeWindowSun(const SunAtHour& sun, const Skyline& skyline, const Facade& facade) {
  const DayOfMinutes day = EveryMinute(sun);
  // The window is lit, or fully shaded by its devices, only where the sun could reach it: while
  // its upper edge shows over the skyline, as the almanacs count sunrise.
  const auto reachable = [&](const SkyPoint& at, bool shaded) {
    if (!SeenAboveSkyline(skyline, {at.altitude + sunSemidiameterDegrees, at.bearing})) {
      return false;
    }
    const ShadowAngles angles = ShadowAnglesOf(facade.bearing, at);
    return InFrontOfFacade(angles) && ShadedByDevices(facade, angles) == shaded;
  };
  const Stretches lit =
      StretchesWhere(sun, day, [&](const SkyPoint& at) { return reachable(at, false); });
  const Stretches shaded =
      StretchesWhere(sun, day, [&](const SkyPoint& at) { return reachable(at, true); });
  return {lit.firstBegin, lit.lastEnd, lit.hours, shaded.hours};
}

}  // namespace korumba
