#include "sunpath/pass_values.h"

#include <cmath>

#include "base/arithmetic.h"

namespace korumba {

PassValues MakePassValues(float latitudeDegrees) {
  const float piValue = Single(3.141592);
  const float radToDeg = Single(180 / double{piValue});
  const float latitude = Single(latitudeDegrees / double{radToDeg});
  // std::sin of a float would be taken in single precision: the argument goes in as a double.
  return PassValues{piValue,
                    radToDeg,
                    latitude,
                    Single(std::sin(double{latitude})),
                    Single(std::cos(double{latitude})),
                    Single(std::tan(double{latitude}))};
}

}  // namespace korumba
