#include "base/fault.h"

namespace korumba {

namespace {

// A number as BASIC prints it: a blank (or the minus sign) in front and a blank after.
std::string PrintedNumber(long long value) {
  std::string text(value < 0 ? 0 : 1, ' ');
  text += std::to_string(value);
  text += ' ';
  return text;
}

}  // namespace

void RaiseFault(int errorNumber, unsigned line) { throw Fault{errorNumber, line}; }

std::string FaultReportText(const Fault& fault) {
  return "Error" + PrintedNumber(fault.errorNumber) +
         " at pgm-ctr:" + PrintedNumber(fault.location);
}

}  // namespace korumba
