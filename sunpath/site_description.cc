/*
 * Derives a site's hemisphere from its typed latitude, and its panorama's facing from that
 * hemisphere.
 */
#include "sunpath/site_description.h"

#include <utility>

namespace korumba {

PanoramaFacing PanoramaFacingOf(Hemisphere hemisphere) {
  return hemisphere == Hemisphere::north ? PanoramaFacing::south : PanoramaFacing::north;
}

Site MakeSite(float latitudeDegrees, std::optional<ClockYear> clock,
              std::optional<Skyline> skyline) {
  const Hemisphere hemisphere = HemisphereOf(latitudeDegrees);
  // The values follow the order of Site's members; curveDates, facade and projection keep their
  // defaults.
  return {latitudeDegrees,  MakePassValues(latitudeDegrees),
          hemisphere,       PanoramaFacingOf(hemisphere),
          std::move(clock), std::move(skyline)};
}

}  // namespace korumba
