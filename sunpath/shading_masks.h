// The masks of a window's façade and devices on the sky: the regions of directions from which the
// sun cannot reach the window (behind the façade) or from which a device shades it fully, as
// outlines of directions that any chart of the sky can project.
#ifndef KORUMBA_SUNPATH_SHADING_MASKS_H_
#define KORUMBA_SUNPATH_SHADING_MASKS_H_

#include <vector>

#include "sunpath/shadow_angles.h"
#include "sunpath/sun_course.h"

namespace korumba {

enum class MaskKind { behindFacade, overhang, leftFin, rightFin };

// A region of the sky above the horizon, as the closed outline of its directions in order. Each
// outline runs along the horizon or a device's curve, up a vertical circle to the zenith, along
// the zenith at every bearing back to where it began (a point on a polar chart, the top edge of
// a rectangular one), and down again: so that it is a closed region both on a polar chart and on
// a chart of bearing across and altitude up, where its bearings run on without a jump of 360.
struct ShadingMask {
  MaskKind kind;
  std::vector<SkyPoint> outline;  // bearings may run below 0 or past 360, as they go round
};

// The masks of facade, in this order: the sky behind the façade (|HSA| >= 90), then, for each
// device it has that shades some of the sky, the overhang's (in front of the façade, above the
// curve tan altitude = tan VSA cos HSA), the left fin's (HSA from -90 to -LEFT) and the right
// fin's (HSA from RIGHT to 90). Points are taken every degree, at most, of bearing and of
// altitude. A device of 90 degrees shades nothing and has no mask. Does not fault.
std::vector<ShadingMask> ShadingMasksOf(const Facade& facade);

// The directions in front of a façade facing facadeBearing whose profile angle is vsa (0 to 90):
// tan altitude = tan vsa cos HSA, every degree of HSA from -90 to 90, at both ends on the
// horizon (for a vsa of 90, the façade's line up to the zenith and down again). The overhang's
// mask lies above it, and the protractor draws it. Does not fault.
std::vector<SkyPoint> ProfileAngleCurve(double facadeBearing, double vsa);

// Whether direction lies in mask, by the shadow angles of facade, which made it (InFrontOfFacade,
// ShadedByDevices): the test that the outline bounds.
bool InMask(const Facade& facade, MaskKind kind, const SkyPoint& direction);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SHADING_MASKS_H_
