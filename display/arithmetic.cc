#include "display/arithmetic.h"

#include <cmath>

#include "display/fault.h"

namespace korumba {

float Single(double value, std::source_location where) {
  // A double beyond the largest single rounds to infinity here, as IEEE conversion does.
  const float rounded = static_cast<float>(value);
  if (!std::isfinite(rounded)) RaiseFault(overflowError, where);
  return rounded;
}

double SquareRoot(double value, std::source_location where) {
  // Written so that NaN faults too; -0.0 is not below zero and has the root -0.0.
  if (!(value >= 0)) RaiseFault(illegalFunctionCall, where);
  return std::sqrt(value);
}

double Divide(double numerator, double denominator, std::source_location where) {
  if (denominator == 0) RaiseFault(divisionByZero, where);
  return numerator / denominator;
}

int Sign(double value) { return (value > 0) - (value < 0); }

}  // namespace korumba
