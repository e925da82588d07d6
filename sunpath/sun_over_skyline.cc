/*
 * Lowers the skyline's altitude by the sun's half width and the refraction, then compares the
 * sun's true altitude with it.
 */
#include "sunpath/sun_over_skyline.h"

#include <cmath>

#include "base/angles.h"
#include "sunpath/solar_position.h"

namespace korumba {
namespace {

constexpr double sunHalfWidthDegrees = 16.0 / 60;

}  // namespace

double TrueAltitudeShowingOver(double altitudeDegrees) {
  const auto bennett = [](double altitude) {
    return 1 / std::tan((altitude + 7.31 / (altitude + 4.4)) * degree);
  };
  // Taken from riseAltitudeDegrees so that a skyline at 0, where the ratio below is 1, gives that
  // altitude back.
  const double horizonRefraction = -riseAltitudeDegrees - sunHalfWidthDegrees;
  return altitudeDegrees - sunHalfWidthDegrees -
         horizonRefraction * bennett(altitudeDegrees) / bennett(0);
}

bool ShowsOverSkyline(const Skyline& skyline, double trueAltitudeDegrees, double azimuthDegrees) {
  // An edge just level with the skyline does not show.
  return trueAltitudeDegrees > TrueAltitudeShowingOver(skyline.AltitudeAt(azimuthDegrees));
}

}  // namespace korumba
