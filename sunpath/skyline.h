// The skyline around a site: the altitude of the buildings, trees and hills that hide the sky
// near the horizon, as a function of the compass bearing.
#ifndef KORUMBA_SUNPATH_SKYLINE_H_
#define KORUMBA_SUNPATH_SKYLINE_H_

#include <vector>

namespace korumba {

// A point of a skyline, in degrees: the compass bearing (from true north, clockwise, 0 up to but
// not including 360) and the skyline's altitude there (0 to 90).
struct SkylinePoint {
  double bearing;
  double altitude;
  bool operator==(const SkylinePoint&) const = default;
};

// A skyline of straight lines in (bearing, altitude) between its points, going round past 360
// from the last point to the first. One point makes a constant skyline, none a flat one
// (altitude 0 everywhere).
class Skyline {
 public:
  // The flat skyline.
  Skyline() = default;
  // points must have bearings from 0 up to but not including 360, all different, and
  // altitudes from 0 to 90, in any order; the file parser checks that. They are kept sorted by
  // bearing.
  explicit Skyline(std::vector<SkylinePoint> points);

  // The skyline's altitude in degrees at bearing, in degrees; any bearing is taken modulo 360.
  double AltitudeAt(double bearing) const;

  // The lowest and the highest altitude of the skyline, in degrees, over the bearings from
  // fromBearing clockwise through widthDegrees (0 or more; 360 or more is the whole skyline). Does
  // not fail.
  struct Range {
    double lowest;
    double highest;
  };
  Range RangeOver(double fromBearing, double widthDegrees) const;

  // The points, sorted by bearing; empty for the flat skyline.
  const std::vector<SkylinePoint>& points() const { return points_; }

 private:
  std::vector<SkylinePoint> points_;
};

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_SKYLINE_H_
