// A site as an export knows it, built once and handed down to every file it writes: the latitude
// as typed and the pass's values for it, its hemisphere and the way its panorama faces, its clock
// through a year when a longitude and a zone are given, its skyline when one is, the dates of its
// labelled charts' day curves, the window's façade with its devices when one is given, and the law
// of its orthographic chart when one is named.
#ifndef KORUMBA_SUNPATH_SITE_DESCRIPTION_H_
#define KORUMBA_SUNPATH_SITE_DESCRIPTION_H_

#include <optional>
#include <vector>

#include "sunpath/dated_sun_path.h"
#include "sunpath/pass_values.h"
#include "sunpath/polar_projection.h"
#include "sunpath/shadow_angles.h"
#include "sunpath/site.h"
#include "sunpath/site_clock.h"
#include "sunpath/skyline.h"

namespace korumba {

// The bearing at the centre of a panorama of the sky: the equator's side, where the noon sun
// stands beyond the tropics.
enum class PanoramaFacing { north, south };

struct Site {
  float latitudeDegrees;  // as typed: -90 to 90, positive for the south
  PassValues values;      // MakePassValues(latitudeDegrees)
  Hemisphere hemisphere;  // HemisphereOf(latitudeDegrees)
  PanoramaFacing facing;  // PanoramaFacingOf(hemisphere)
  std::optional<ClockYear> clock;
  std::optional<Skyline> skyline;
  // The dates whose real sun the labelled charts' curves draw, in a year (DatesOfDayCurves);
  // empty for the sky of the table's own days.
  std::vector<DayCurveDates> curveDates = {};
  std::optional<Facade> facade = std::nullopt;
  // The law of the labelled orthographic chart as the command line names it; equidistant, the
  // screen's, and unnamed on the chart, without.
  std::optional<PolarProjection> projection = std::nullopt;
};

// Returns the way a site's panorama faces: south for a northern site, whose noon sun stands to
// the south beyond the tropic and on the equator side within it; north for a southern one and
// for the equator.
PanoramaFacing PanoramaFacingOf(Hemisphere hemisphere);

// Returns the site of a typed latitude (-90 to 90, positive for the south), with its clock and
// its skyline when there are.
Site MakeSite(float latitudeDegrees, std::optional<ClockYear> clock = std::nullopt,
              std::optional<Skyline> skyline = std::nullopt);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SITE_DESCRIPTION_H_
