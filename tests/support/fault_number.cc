/*
 * Turns a thrown Fault into its number; an exception of another type passes through.
 */
#include "tests/support/fault_number.h"

#include "base/fault.h"

namespace korumba {

int FaultNumber(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Fault& fault) {
    return fault.errorNumber;
  }
  return 0;
}

}  // namespace korumba
