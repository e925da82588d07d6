#include "sunpath/shadow_angles.h"

#include <cmath>

#include "base/angles.h"

namespace korumba {
ShadowAngles ShadowAnglesOf(double facadeBearing, const SkyPoint& sun) {
  const double altitude = sun.altitude * degree;
  const double horizontal = WrappedDegrees(sun.bearing - facadeBearing);
  // tan altitude / cos horizontal as one arc tangent of two sides, which stays finite at the
  // zenith and at the façade's edge, and goes past 90 behind the façade.
  const double vertical =
      std::atan2(std::sin(altitude), std::cos(altitude) * std::cos(horizontal * degree));
  return {horizontal, vertical / degree};
}

bool InFrontOfFacade(const ShadowAngles& angles) { return std::abs(angles.horizontal) < 90; }

bool ShadedByDevices(const Facade& facade, const ShadowAngles& angles) {
  return (facade.overhang && angles.vertical > *facade.overhang) ||
         (facade.leftFin && -angles.horizontal > *facade.leftFin) ||
         (facade.rightFin && angles.horizontal > *facade.rightFin);
}

}  // namespace korumba
