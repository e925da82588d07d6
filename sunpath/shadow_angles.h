// A window's façade, the devices that shade it (an overhang above it, fins beside it) and the
// shadow angles of the sun on it, as architects read them off a sun-path chart with the
// shadow-angle protractor. Directions are seen from inside, looking out through the window.
#ifndef KORUMBA_SUNPATH_SHADOW_ANGLES_H_
#define KORUMBA_SUNPATH_SHADOW_ANGLES_H_

#include <optional>

#include "sunpath/sun_course.h"

namespace korumba {

// A façade and its shading devices, all in degrees.
struct Facade {
  // The compass bearing that the façade faces, its outward normal, from true north clockwise:
  // 0 up to but not including 360.
  double bearing = 0;
  // The vertical shadow angle of a horizontal overhang above the window, 0 to 90: the window is in
  // its full shade while the sun's profile angle exceeds it.
  std::optional<double> overhang;
  // The horizontal shadow angles of the vertical fins on the left and on the right of the window,
  // 0 to 90 each: the left fin shades the window fully while the sun stands left of the normal by
  // more than its angle, the right one likewise on the right.
  std::optional<double> leftFin;
  std::optional<double> rightFin;
  bool operator==(const Facade&) const = default;
};

// The sun's shadow angles on a façade, in degrees.
struct ShadowAngles {
  // The sun's bearing less the façade's, -180 up to but not including 180: negative when the sun
  // stands on the left of the normal, seen from inside looking out (facing the bearing, the left
  // hand points to the bearing less 90), positive on the right.
  double horizontal;
  // The profile angle, the sun's altitude seen in the vertical plane of the normal:
  // tan vertical = tan altitude / cos horizontal. From -90 to 90 in front of the façade, 90 at the
  // zenith and at the façade's edge (horizontal ±90) with the sun above the horizon, and beyond
  // 90 behind it, where it is of no use.
  double vertical;
};

// The shadow angles of the sun at sun on a façade facing facadeBearing. Does not fault.
ShadowAngles ShadowAnglesOf(double facadeBearing, const SkyPoint& sun);

// Whether the sun at those angles is in front of the façade (|horizontal| < 90), where it can
// reach the window; at ±90 it grazes the wall.
bool InFrontOfFacade(const ShadowAngles& angles);

// Whether facade's devices shade the window fully from the sun at angles in front of it: the
// profile angle above the overhang's, or the sun beyond a fin's angle on that fin's side. At a
// device's own angle the sun still reaches the window. Any angles are accepted; behind the
// façade the answer means nothing.
bool ShadedByDevices(const Facade& facade, const ShadowAngles& angles);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SHADOW_ANGLES_H_
