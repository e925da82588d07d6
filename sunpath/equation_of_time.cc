#include "sunpath/equation_of_time.h"

#include <cmath>
#include <numbers>

namespace korumba {

double EquationOfTimeMinutes(double dayNumber) {
  // The day as an angle round the year, 0 on 1 January.
  const double angle = 2 * std::numbers::pi * (dayNumber - 1) / 365;
  // 229.18 minutes to the radian: 1440 minutes for 2 pi.
  return 229.18 * (0.000075 + 0.001868 * std::cos(angle) - 0.032077 * std::sin(angle) -
                   0.014615 * std::cos(2 * angle) - 0.040849 * std::sin(2 * angle));
}

}  // namespace korumba
