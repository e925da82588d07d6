// When the sun counts as seen over a skyline: its upper edge above it under the standard
// refraction, as the almanacs count sunrise. The almanac and the window both ask this one rule,
// so that on a façade facing the sun the window's first and last sun are the almanac's.
#ifndef KORUMBA_SUNPATH_SUN_OVER_SKYLINE_H_
#define KORUMBA_SUNPATH_SUN_OVER_SKYLINE_H_

#include "sunpath/skyline.h"

namespace korumba {

// The true altitude of the sun's centre, seen from the site, at which its upper edge shows over
// a skyline of altitudeDegrees (0 to 90): 16′ for the sun's half width and the standard
// refraction, 34′ at the horizon and falling with the height as Bennett's formula. At 0 it is
// riseAltitudeDegrees. Does not fail.
double TrueAltitudeShowingOver(double altitudeDegrees);

// Whether the sun, its centre at trueAltitudeDegrees (seen from the site, without refraction) and
// at azimuthDegrees, shows over skyline there. Does not fail.
bool ShowsOverSkyline(const Skyline& skyline, double trueAltitudeDegrees, double azimuthDegrees);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SUN_OVER_SKYLINE_H_
