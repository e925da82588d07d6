// The arithmetic the computation rests on. Formulas are evaluated in double; these helpers mark
// the places where a result is rounded to a single, and turn the cases where IEEE arithmetic
// would go on with NaN or infinity into the program's faults.
#ifndef KORUMBA_BASE_ARITHMETIC_H_
#define KORUMBA_BASE_ARITHMETIC_H_

#include <cmath>

#include "base/fault.h"

namespace korumba {

// Inline: the table and the charts round and divide thousands of times a pass, and a call each
// time costs more than the check itself.

// Rounds value to the nearest single. Faults 6 (overflow) when the result is beyond the range of
// a single, or not a number.
inline float RoundToSingle(double value, unsigned line = __builtin_LINE()) {
  // A double beyond the largest single rounds to infinity here, as IEEE conversion does.
  const float rounded = static_cast<float>(value);
  if (!std::isfinite(rounded)) RaiseFault(overflowError, line);
  return rounded;
}

// Returns the square root of value. Faults 5 for a negative argument or one that is not a
// number; -0.0 is not negative.
inline double SquareRoot(double value, unsigned line = __builtin_LINE()) {
  // Written so that NaN faults too; -0.0 is not below zero and has the root -0.0.
  if (!(value >= 0)) RaiseFault(illegalFunctionCall, line);
  return std::sqrt(value);
}

// Returns numerator / denominator. Faults 11 when the denominator is zero (0/0 included).
inline double Divide(double numerator, double denominator, unsigned line = __builtin_LINE()) {
  if (denominator == 0) RaiseFault(divisionByZero, line);
  return numerator / denominator;
}

// Returns the sign of value as -1, 0 or 1 (0 for either zero and for a value that is not a
// number).
int Sign(double value);

}  // namespace korumba

#endif  // KORUMBA_BASE_ARITHMETIC_H_
