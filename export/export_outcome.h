// The outcome of an export's work as text, for a process forked to do the work to hand back to
// the one that forked it: the bytes made, a Failure's message, or the Fault or exception thrown.
#ifndef KORUMBA_EXPORT_EXPORT_OUTCOME_H_
#define KORUMBA_EXPORT_EXPORT_OUTCOME_H_

#include <string>
#include <string_view>

#include "base/result.h"

namespace korumba {

// The outcome of work that made bytes.
std::string SuccessOutcome(std::string_view bytes);

// The outcome of work that failed with message, as a Failure.
std::string FailureOutcome(std::string_view message);

// The outcome of the exception being handled: a Fault, or an exception with its what(). Call it
// in a catch block only.
std::string ExceptionOutcome();

// The message for work that a forked process did not finish because it ended first: "no se pudo
// " + what + ": el proceso que lo hacía terminó por la señal SIGKILL" (or "con el estado 3"), for
// endedBy a signal or 128 plus an exit status, as RunInWorkerProcesses gives it.
std::string EndedWorkMessage(std::string_view what, int endedBy);

// What outcome says: the bytes of a success, or the Failure. Throws the Fault again, or a
// SystemError with the exception's message, for an outcome of either.
Result<std::string> TakeOutcome(std::string_view outcome);

}  // namespace korumba

#endif  // KORUMBA_EXPORT_EXPORT_OUTCOME_H_
