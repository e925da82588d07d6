// Angles in the double-precision geometry of the dated sun, the window and the labelled charts.
// The dialogue's table keeps its own values of pi and degrees per radian (PassValues).
#ifndef KORUMBA_BASE_ANGLES_H_
#define KORUMBA_BASE_ANGLES_H_

#include <cmath>
#include <numbers>

namespace korumba {

// One degree in radians.
inline constexpr double degree = std::numbers::pi / 180;

// angle in degrees brought to 0 up to but not including 360.
inline double DegreesOnCircle(double angle) {
  const double wrapped = std::fmod(angle, 360.0);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

// angle in degrees brought to -180 up to but not including 180.
inline double WrappedDegrees(double angle) {
  double wrapped = std::fmod(angle + 180, 360.0);
  if (wrapped < 0) wrapped += 360;
  return wrapped - 180;
}

}  // namespace korumba

#endif  // KORUMBA_BASE_ANGLES_H_
