// The values of a pass: the two constants of the angle conversions and the site latitude with
// its sine, cosine and tangent, all singles, set once at the start of every pass.
#ifndef KORUMBA_SUNPATH_PASS_VALUES_H_
#define KORUMBA_SUNPATH_PASS_VALUES_H_

namespace korumba {

struct PassValues {
  float piValue;   // 3.141592 held as a single
  float radToDeg;  // 180 / piValue held as a single: 57.2957916 degrees per radian
  float latitude;  // radians, positive for the southern hemisphere
  float sinLatitude;
  float cosLatitude;
  float tanLatitude;
};

// Makes the values of a pass for a latitude in degrees (-90 to 90, positive for the south): the
// latitude becomes latitudeDegrees / radToDeg, and each value is rounded to a single as it is
// stored.
PassValues MakePassValues(float latitudeDegrees);

}  // namespace korumba

#endif  // KORUMBA_SUNPATH_PASS_VALUES_H_
