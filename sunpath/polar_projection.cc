/*
 * Turns a direction's zenith distance into its distance from the centre of a polar chart under one
 * of four laws, and back again, and supplies the Spanish texts of each law. The two conversions
 * are a pair, both scaled so that the horizon falls at 90, and a change to one must be matched in
 * the other. Names, captions and the lookup by name draw on one table of texts.
 */
#include "sunpath/polar_projection.h"

#include <algorithm>
#include <cmath>

#include "base/angles.h"

namespace korumba {
namespace {

// What the program calls a law, and the caption's two lines that say how it spaces the rings.
struct ProjectionTexts {
  // The views point at string literals, so they outlive the struct that carries them.
  std::string_view name;
  std::string_view caption;
  std::string_view law;
};

ProjectionTexts TextsOf(PolarProjection projection) {
  switch (projection) {
    case PolarProjection::equidistant:
      break;  // the default, below
    case PolarProjection::stereographic:
      return {"estereografica", "Proyección estereográfica: la distancia al centro",
              "crece como tan(z/2), z la distancia cenital"};
    case PolarProjection::equalArea:
      return {"equivalente", "Proyección equivalente de Lambert: la distancia",
              "al centro crece como sen(z/2), z la distancia cenital"};
    case PolarProjection::orthographic:
      return {"ortografica", "Proyección ortográfica: la distancia al centro",
              "crece como sen z, z la distancia cenital"};
  }
  return {"equidistante", "Proyección equidistante: la distancia al centro",
          "crece como la distancia cenital z"};
}

}  // namespace

double ProjectedZenithDistance(PolarProjection projection, double zenithDegrees) {
  const double z = zenithDegrees * degree;
  switch (projection) {
    case PolarProjection::equidistant:
      return zenithDegrees;
    case PolarProjection::stereographic:
      return 90 * std::tan(z / 2);  // tan 45° = 1 at the horizon
    case PolarProjection::equalArea:
      // Dividing by sin 45° brings the horizon to 90: at z = 60° the result is 90 * 0.5 / 0.7071,
      // about 63.6.
      return 90 * std::sin(z / 2) / std::sin(45 * degree);
    case PolarProjection::orthographic:
      return 90 * std::sin(z);
  }
  return zenithDegrees;
}

double ZenithDistanceAt(PolarProjection projection, double projectedDistance) {
  // Rounding can push a distance just past 90, and asin of more than 1 is not a number, so the
  // share is held to 0..1. The equidistant law returns its distance unclamped.
  const double share = std::clamp(projectedDistance / 90, 0.0, 1.0);
  switch (projection) {
    case PolarProjection::equidistant:
      return projectedDistance;
    case PolarProjection::stereographic:
      return 2 * std::atan(share) / degree;
    case PolarProjection::equalArea:
      return 2 * std::asin(share * std::sin(45 * degree)) / degree;
    case PolarProjection::orthographic:
      return std::asin(share) / degree;
  }
  return projectedDistance;
}

std::optional<PolarProjection> PolarProjectionNamed(std::string_view name) {
  // The table holds the unaccented names alone, so accented spellings are matched here. The
  // comparison is exact, capitals included.
  if (name == "estereográfica") return PolarProjection::stereographic;
  if (name == "ortográfica") return PolarProjection::orthographic;
  for (const PolarProjection projection :
       {PolarProjection::equidistant, PolarProjection::stereographic, PolarProjection::equalArea,
        PolarProjection::orthographic}) {
    if (name == PolarProjectionName(projection)) return projection;
  }
  return std::nullopt;
}

std::string_view PolarProjectionName(PolarProjection projection) {
  return TextsOf(projection).name;
}

std::string_view PolarProjectionCaption(PolarProjection projection) {
  return TextsOf(projection).caption;
}

std::string_view PolarProjectionLaw(PolarProjection projection) { return TextsOf(projection).law; }

}  // namespace korumba
