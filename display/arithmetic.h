// The arithmetic the computation rests on. Formulas are evaluated in double; these helpers mark
// the places where a result is rounded to a single, and turn the cases where IEEE arithmetic
// would go on with NaN or infinity into the program's faults.
#ifndef KORUMBA_DISPLAY_ARITHMETIC_H_
#define KORUMBA_DISPLAY_ARITHMETIC_H_

#include <source_location>

namespace korumba {

// Rounds value to the nearest single. Fault 6 (overflow) when the result is beyond the range of
// a single, or not a number.
float Single(double value, std::source_location where = std::source_location::current());

// The square root. Fault 5 for a negative argument or one that is not a number; -0.0 is not
// negative.
double SquareRoot(double value, std::source_location where = std::source_location::current());

// numerator / denominator. Fault 11 when the denominator is zero (0/0 included).
double Divide(double numerator, double denominator,
              std::source_location where = std::source_location::current());

// -1, 0 or 1 (0 for either zero and for a value that is not a number).
int Sign(double value);

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_ARITHMETIC_H_
