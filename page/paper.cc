/*
 * Turns a sheet choice into landscape points; anything but letter gets A4, about 841.89 by 595.28
 * points.
 */
#include "page/paper.h"

namespace korumba {

namespace {
constexpr double pointsPerInch = 72;
constexpr double pointsPerMillimetre = pointsPerInch / 25.4;
}  // namespace

PageSize PageSizeOf(Paper paper) {
  if (paper == Paper::letter) return {11 * pointsPerInch, 8.5 * pointsPerInch};
  return {297 * pointsPerMillimetre, 210 * pointsPerMillimetre};
}

}  // namespace korumba
