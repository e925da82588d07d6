// Angles in the double-precision geometry of the dated sun, the window and the labelled charts.
// The dialogue's table keeps its own values of pi and degrees per radian (PassValues).
#ifndef KORUMBA_BASE_ANGLES_H_
#define KORUMBA_BASE_ANGLES_H_

#include <numbers>

namespace korumba {

// One degree in radians.
inline constexpr double degree = std::numbers::pi / 180;

}  // namespace korumba

#endif  // KORUMBA_BASE_ANGLES_H_
