#include "sunpath/pass_values.h"

#include <cmath>

#include "base/arithmetic.h"

namespace korumba {

PassValues MakePassValues(float latitudeDegrees) {
  const float piValue = RoundToSingle(3.141592);
  const float radToDeg = RoundToSingle(180 / double{piValue});
  const float latitude = RoundToSingle(double{latitudeDegrees} / double{radToDeg});
  // std::sin of a float would be taken in single precision: the argument goes in as a double.
  return PassValues{piValue,
                    radToDeg,
                    latitude,
                    RoundToSingle(std::sin(double{latitude})),
                    RoundToSingle(std::cos(double{latitude})),
                    RoundToSingle(std::tan(double{latitude}))};
}

}  // namespace korumba
