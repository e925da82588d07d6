// Where a labelled chart must put a direction of the sky, worked out for the tests from the
// chart's frame and each law's own formula, apart from the program's projections.
#ifndef KORUMBA_TESTS_SUPPORT_EXPECTED_SKY_POINT_H_
#define KORUMBA_TESTS_SUPPORT_EXPECTED_SKY_POINT_H_

#include <optional>

#include "labelled_charts/chart_geometry.h"
#include "sunpath/polar_projection.h"

namespace korumba {

// The distance from the orthographic chart's centre, as a share of its horizon circle's radius,
// of a direction zenith degrees from the zenith: zenith / 90 (equidistant, also without a law),
// tan(z/2), sin(z/2) / sin 45° or sin z.
double ShareOfRadius(std::optional<PolarProjection> projection, double zenith);

// The page point of a direction: on the orthographic chart north up and east right at the law's
// distance from the centre; on the rectangular chart the bearing rising to the right from the
// centre's (north, or south on a northern site's) and the altitude up.
PagePoint ExpectedSkyPoint(const ChartGeometry& geometry, std::optional<PolarProjection> projection,
                           double altitude, double bearing);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_EXPECTED_SKY_POINT_H_
