#include "sunpath/skyline.h"

#include <algorithm>
#include <cmath>

#include "base/angles.h"

namespace korumba {

Skyline::Skyline(std::vector<SkylinePoint> points) : points_(std::move(points)) {
  std::sort(points_.begin(), points_.end(),
            [](const SkylinePoint& a, const SkylinePoint& b) { return a.bearing < b.bearing; });
}

double Skyline::AltitudeAt(double bearing) const {
  if (points_.empty()) return 0;
  if (points_.size() == 1) return points_.front().altitude;
  bearing = DegreesOnCircle(bearing);
  // The segment that ends at the first point past bearing; before the first point and after the
  // last one, it is the segment that goes round past 360 from the last point to the first.
  const auto after = std::upper_bound(
      points_.begin(), points_.end(), bearing,
      [](double value, const SkylinePoint& point) { return value < point.bearing; });
  SkylinePoint from = after == points_.begin() ? points_.back() : *(after - 1);
  SkylinePoint to = after == points_.end() ? points_.front() : *after;
  if (from.bearing > bearing) from.bearing -= 360;
  if (to.bearing <= from.bearing) to.bearing += 360;
  const double share = (bearing - from.bearing) / (to.bearing - from.bearing);
  return from.altitude + share * (to.altitude - from.altitude);
}

Skyline::Range Skyline::RangeOver(double fromBearing, double widthDegrees) const {
  // The straight lines between the points are lowest and highest at their ends: the arc's two
  // ends and the points within it.
  const double start = AltitudeAt(fromBearing);
  const double end = AltitudeAt(fromBearing + widthDegrees);
  Range range{std::min(start, end), std::max(start, end)};
  for (const SkylinePoint& point : points_) {
    const double past = DegreesOnCircle(point.bearing - fromBearing);
    if (past > widthDegrees) continue;
    range.lowest = std::min(range.lowest, point.altitude);
    range.highest = std::max(range.highest, point.altitude);
  }
  return range;
}

}  // namespace korumba
