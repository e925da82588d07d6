/*
 * Checks that an outcome survives being written as text and read back, within one process and
 * without forking. Work that throws goes through OutcomeOf, whose text is then given to
 * TakeOutcome. The messages for a process that ended early are compared whole.
 */
#include "export/export_outcome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "base/fault.h"
#include "base/system_error.h"

namespace korumba {
namespace {

// Encodes what work throws, from inside the handler, where ExceptionOutcome needs to be called.
// Work that throws nothing gives an empty string.
std::string OutcomeOf(void (*work)()) {
  try {
    work();
  } catch (...) {
    return ExceptionOutcome();
  }
  return "";
}

TEST(ExportOutcomeTest, BytesAndFailuresComeBackAsTheyWere) {
  // The length is given because the bytes include a NUL, at which a plain literal would be cut to
  // 4 bytes.
  const std::string bytes("%PDF\0\n\xff", 7);
  const Result<std::string> made = TakeOutcome(SuccessOutcome(bytes));
  ASSERT_TRUE(made);
  EXPECT_EQ(*made, bytes);
  EXPECT_EQ(TakeOutcome(FailureOutcome("no se pudo escribir x: permiso denegado")).error(),
            "no se pudo escribir x: permiso denegado");
}

TEST(ExportOutcomeTest, AFaultIsThrownAgainWithItsNumberAndPlace) {
  const std::string outcome = OutcomeOf([] { throw Fault{divisionByZero, 4123}; });
  try {
    (void)TakeOutcome(outcome);
    FAIL() << "no fault";
  } catch (const Fault& fault) {
    EXPECT_EQ(fault.errorNumber, divisionByZero);
    EXPECT_EQ(fault.location, 4123u);
  }
}

TEST(ExportOutcomeTest, AnExceptionIsThrownAgainAsASystemErrorWithItsMessage) {
  // The plus turns each lambda into a plain function pointer, so that both elements of the list
  // have one type.
  for (auto work :
       {+[] { throw SystemError("no se pudo dibujar la carta: no queda memoria"); },
        +[] { throw std::runtime_error("no se pudo dibujar la carta: no queda memoria"); }}) {
    const std::string outcome = OutcomeOf(work);
    EXPECT_THROW(
        {
          try {
            (void)TakeOutcome(outcome);
          } catch (const SystemError& error) {
            EXPECT_STREQ(error.what(), "no se pudo dibujar la carta: no queda memoria");
            // Thrown on, so that EXPECT_THROW still sees the type once the message is checked.
            throw;
          }
        },
        SystemError);
  }
  // An int is no std::exception, so this goes through the catch-all handler.
  EXPECT_THROW((void)TakeOutcome(OutcomeOf([] { throw 3; })), SystemError);
}

TEST(ExportOutcomeTest, WorkThatEndedEarlySaysHow) {
  EXPECT_EQ(
      EndedWorkMessage("escribir la carpeta a/3", SIGKILL),
      "no se pudo escribir la carpeta a/3: el proceso que lo hacía terminó por la señal SIGKILL");
  EXPECT_EQ(
      EndedWorkMessage("dibujar la carta rectangular", 128 + 70),
      "no se pudo dibujar la carta rectangular: el proceso que lo hacía terminó con el estado "
      "70");
}

}  // namespace
}  // namespace korumba
