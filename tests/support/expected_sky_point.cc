/*
 * Works out page positions from closed formulas, as a reference for chart tests. ExpectedSkyPoint
 * scales ShareOfRadius by half the frame's width on the orthographic chart and otherwise places
 * bearing and altitude linearly. Page y grows downwards, hence the subtractions.
 */
#include "tests/support/expected_sky_point.h"

#include <cmath>
#include <numbers>

#include "base/angles.h"

namespace korumba {
namespace {}  // namespace

double ShareOfRadius(std::optional<PolarProjection> projection, double zenith) {
  const double z = zenith * degree;
  switch (projection.value_or(PolarProjection::equidistant)) {
    case PolarProjection::equidistant:
      return zenith / 90;
    case PolarProjection::stereographic:
      return std::tan(z / 2);
    case PolarProjection::equalArea:
      // Dividing by sin 45° puts the horizon, zenith 90, at exactly 1.
      return std::sin(z / 2) / std::sin(45 * degree);
    case PolarProjection::orthographic:
      return std::sin(z);
  }
  return 0;
}

PagePoint ExpectedSkyPoint(const ChartGeometry& geometry, std::optional<PolarProjection> projection,
                           double altitude, double bearing) {
  const Box& frame = geometry.frame;
  if (geometry.kind == PrintedChartKind::orthographic) {
    const double distance = ShareOfRadius(projection, 90 - altitude) * frame.Width() / 2;
    return {(frame.left + frame.right) / 2 + distance * std::sin(bearing * degree),
            (frame.top + frame.bottom) / 2 - distance * std::cos(bearing * degree)};
  }
  const double centre = geometry.facing == PanoramaFacing::south ? 180 : 0;
  // Wraps the difference into -180 up to 180. Adding 540 keeps fmod's argument from going
  // negative: bearing 350 around 0 gives 890, then 170, then -10, just left of the centre.
  const double across = std::fmod(bearing - centre + 540, 360) - 180;
  return {(frame.left + frame.right) / 2 + across / 360 * frame.Width(),
          frame.bottom - altitude / 90 * frame.Height()};
}

}  // namespace korumba
