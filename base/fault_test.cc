/*
 * Checks that a Fault carries its error number and the line of the call that raised it, and that
 * the report text matches character for character.
 */
#include "base/fault.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

TEST(FaultTest, RaiseFaultThrowsTheNumberAndTheLineOfTheCall) {
  // __LINE__ is this line's number, so + 2 names the RaiseFault line below.
  const unsigned callLine = __LINE__ + 2;
  try {
    RaiseFault(subscriptOutOfRange);
    ADD_FAILURE() << "no fault";
  } catch (const Fault& fault) {
    EXPECT_EQ(subscriptOutOfRange, fault.errorNumber);
    EXPECT_EQ(callLine, fault.location);
  }
}

TEST(FaultTest, ReportPutsEachNumberBetweenBlanks) {
  struct Case {
    Fault fault;
    const char* text;
  };
  const Case cases[] = {
      {{illegalFunctionCall, 57}, "Error 5  at pgm-ctr: 57 "},
      {{divisionByZero, 1234}, "Error 11  at pgm-ctr: 1234 "},
      {{overflowError, 0}, "Error 6  at pgm-ctr: 0 "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, FaultReportText(c.fault));
}

}  // namespace
}  // namespace korumba
