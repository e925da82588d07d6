#include "sunpath/shading_masks.h"

#include <algorithm>
#include <cmath>

#include "base/angles.h"

namespace korumba {
namespace {

constexpr double step = 1;  // degrees of bearing or altitude between two points of an outline

// Adds the points from `from` to `to` (both included) every step at most, of altitude or bearing
// as they change.
void AddRun(std::vector<SkyPoint>& outline, SkyPoint from, SkyPoint to) {
  const double span =
      std::max(std::abs(to.altitude - from.altitude), std::abs(to.bearing - from.bearing));
  const int count = std::max(1, static_cast<int>(std::ceil(span / step)));
  for (int i = 0; i <= count; ++i) {
    const double share = static_cast<double>(i) / count;
    outline.push_back({from.altitude + share * (to.altitude - from.altitude),
                       from.bearing + share * (to.bearing - from.bearing)});
  }
}

// The outline of the sky from the bottom run (along the horizon or a device's curve, from its
// first point to its last, the bearings rising) up to the zenith and back down at its first.
std::vector<SkyPoint> UpToTheZenith(std::vector<SkyPoint> bottom) {
  const SkyPoint first = bottom.front();
  const SkyPoint last = bottom.back();
  AddRun(bottom, last, {90, last.bearing});
  AddRun(bottom, {90, last.bearing}, {90, first.bearing});
  AddRun(bottom, {90, first.bearing}, first);
  return bottom;
}

// Along the horizon from bearing `from` to `to`.
std::vector<SkyPoint> Horizon(double from, double to) {
  std::vector<SkyPoint> run;
  AddRun(run, {0, from}, {0, to});
  return run;
}

}  // namespace

std::vector<ShadingMask> ShadingMasksOf(const Facade& facade) {
  const double normal = facade.bearing;
  std::vector<ShadingMask> masks;
  masks.push_back({MaskKind::behindFacade, UpToTheZenith(Horizon(normal + 90, normal + 270))});
  if (facade.overhang && *facade.overhang < 90) {
    masks.push_back(
        {MaskKind::overhang, UpToTheZenith(ProfileAngleCurve(normal, *facade.overhang))});
  }
  if (facade.leftFin && *facade.leftFin < 90) {
    masks.push_back(
        {MaskKind::leftFin, UpToTheZenith(Horizon(normal - 90, normal - *facade.leftFin))});
  }
  if (facade.rightFin && *facade.rightFin < 90) {
    masks.push_back(
        {MaskKind::rightFin, UpToTheZenith(Horizon(normal + *facade.rightFin, normal + 90))});
  }
  return masks;
}

std::vector<SkyPoint> ProfileAngleCurve(double facadeBearing, double vsa) {
  // At 90 the tangent is no number, and the curve is the façade's line through the zenith.
  const double tanVsa = vsa < 90 ? std::tan(vsa * degree) : 0;
  std::vector<SkyPoint> curve;
  for (double hsa = -90; hsa <= 90; hsa += step) {
    const double altitude = vsa < 90 ? std::atan(tanVsa * std::cos(hsa * degree)) / degree
                                     : (hsa == -90 || hsa == 90 ? 0 : 90);
    curve.push_back({altitude, facadeBearing + hsa});
  }
  // cos 90° is not quite 0 in doubles: the ends lie on the horizon.
  curve.front().altitude = curve.back().altitude = 0;
  return curve;
}

bool InMask(const Facade& facade, MaskKind kind, const SkyPoint& direction) {
  const ShadowAngles angles = ShadowAnglesOf(facade.bearing, direction);
  if (kind == MaskKind::behindFacade) return !InFrontOfFacade(angles);
  if (!InFrontOfFacade(angles)) return false;
  Facade device{facade.bearing, std::nullopt, std::nullopt, std::nullopt};
  if (kind == MaskKind::overhang) device.overhang = facade.overhang;
  if (kind == MaskKind::leftFin) device.leftFin = facade.leftFin;
  if (kind == MaskKind::rightFin) device.rightFin = facade.rightFin;
  return ShadedByDevices(device, angles);
}

}  // namespace korumba
