#include "sunpath/shadow_angles.h"

#include <cmath>
#include <numbers>

#include "base/angles.h"

namespace korumba {
namespace {

// angle in degrees brought to -180 up to but not including 180.
double WrappedDegrees(double angle) {
  double wrapped = std::fmod(angle + 180, 360.0);
  if (wrapped < 0) wrapped += 360;
  return wrapped - 180;
}

}  // namespace

ShadowAngles ShadowAnglesOf(double facadeBearing, const SkyPoint& sun) {
  const double altitude = sun.altitude * degree;
  return ShadowAnglesOf(facadeBearing, sun.bearing, std::sin(altitude), std::cos(altitude),
                        std::cos(WrappedDegrees(sun.bearing - facadeBearing) * degree));
}

ShadowAngles ShadowAnglesOf(double facadeBearing, double sunBearing, double sinAltitude,
                            double cosAltitude, double cosHorizontal) {
  // tan altitude / cos horizontal as one arc tangent of two sides, which stays finite at the
  // zenith and at the façade's edge, and goes past 90 behind the façade.
  const double vertical = std::atan2(sinAltitude, cosAltitude * cosHorizontal);
  return {WrappedDegrees(sunBearing - facadeBearing), vertical / degree};
}

bool InFrontOfFacade(const ShadowAngles& angles) { return std::abs(angles.horizontal) < 90; }

bool ShadedByDevices(const Facade& facade, const ShadowAngles& angles) {
  return (facade.overhang && angles.vertical > *facade.overhang) ||
         (facade.leftFin && -angles.horizontal > *facade.leftFin) ||
         (facade.rightFin && angles.horizontal > *facade.rightFin);
}

}  // namespace korumba
