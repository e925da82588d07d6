// The laws by which a polar chart of the sky sets a direction's distance from its centre, the
// zenith, by the direction's zenith distance: the screen's, equidistant, and those that
// architects' sun-path charts and protractors are drawn in.
#ifndef KORUMBA_SUNPATH_POLAR_PROJECTION_H_
#define KORUMBA_SUNPATH_POLAR_PROJECTION_H_

#include <optional>
#include <string_view>

namespace korumba {

enum class PolarProjection {
  equidistant,    // the distance grows as the zenith distance z: the screen's law
  stereographic,  // as tan(z/2): circles of the sky stay circles, the protractor's projection
  equalArea,      // as sin(z/2), Lambert's: equal areas of sky, equal areas of paper
  orthographic,   // as sin z: the sky seen from far above, as a plan
};

// The distance from the centre of a direction zenithDegrees from the zenith (0 to 90), in the
// chart's units, in which the horizon lies at 90 under every law. Does not fault.
double ProjectedZenithDistance(PolarProjection projection, double zenithDegrees);

// The inverse: the zenith distance in degrees (0 to 90) of a distance from the centre (0 to 90).
double ZenithDistanceAt(PolarProjection projection, double projectedDistance);

// The projection named as the command line names it: "equidistante", "estereografica",
// "equivalente" or "ortografica", with or without their accents; none for anything else.
std::optional<PolarProjection> PolarProjectionNamed(std::string_view name);
// The projection's name as the command line names it, without accents: PolarProjectionNamed's
// inverse.
std::string_view PolarProjectionName(PolarProjection projection);

// The projection's two lines for a chart's caption, in Spanish, its name and its law of the zenith
// distance z: "Proyección estereográfica: la distancia al centro", "crece como tan(z/2), z la
// distancia cenital".
std::string_view PolarProjectionCaption(PolarProjection projection);
std::string_view PolarProjectionLaw(PolarProjection projection);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_POLAR_PROJECTION_H_
