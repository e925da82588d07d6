/*
 * Subtracts two comparisons; NaN fails both and so gives 0.
 */
#include "base/arithmetic.h"

namespace korumba {

int Sign(double value) { return (value > 0) - (value < 0); }

}  // namespace korumba
