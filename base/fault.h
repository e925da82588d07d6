// The program's own error report: an arithmetic or display fault ends the program with a line
// "Error", the error number, " at pgm-ctr:" and the place where it happened.
#ifndef KORUMBA_BASE_FAULT_H_
#define KORUMBA_BASE_FAULT_H_

#include <string>

namespace korumba {

// Error numbers of the report.
constexpr int illegalFunctionCall = 5;  // square root of a negative, argument out of range
constexpr int overflowError = 6;        // a result too large for a single or a 16-bit integer
constexpr int subscriptOutOfRange = 9;  // a table index out of bounds
constexpr int divisionByZero = 11;      // division by zero, or 0/0

// A fault: thrown by the operation that meets it, caught once at the top of the program.
struct Fault {
  int errorNumber;
  // The program counter of the report: the source line of the operation that faulted.
  unsigned location;
};

// Throws a Fault with the caller's line as its location. The default argument is the line of the
// call, as std::source_location would give it; that is not available to clang 14 with
// libstdc++ 12, which the fuzz build uses.
[[noreturn]] void RaiseFault(int errorNumber, unsigned line = __builtin_LINE());

// The report line, each number between blanks: "Error 5  at pgm-ctr: 57 ".
std::string FaultReportText(const Fault& fault);

}  // namespace korumba

#endif  // KORUMBA_BASE_FAULT_H_
