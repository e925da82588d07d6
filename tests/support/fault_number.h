// Runs an operation that may fault, for tests of the error numbers.
#ifndef KORUMBA_TESTS_SUPPORT_FAULT_NUMBER_H_
#define KORUMBA_TESTS_SUPPORT_FAULT_NUMBER_H_

#include <functional>

namespace korumba {

// The error number of the Fault that operation throws, or 0 when it returns normally.
int FaultNumber(const std::function<void()>& operation);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_FAULT_NUMBER_H_
