/*
 * Encodes how a piece of work ended as a one-letter tag followed by its details, and decodes it
 * again. The three encoders build their text through Tagged, and TakeOutcome reads the first
 * letter to choose between returning and throwing. EndedWorkMessage stands apart: it words the
 * case of a process that ended before it finished the work.
 */
#include "export/export_outcome.h"

#include <charconv>
#include <cstring>
#include <exception>

#include "base/fault.h"
#include "base/system_error.h"

namespace korumba {
namespace {

// The first letter of an outcome says of what kind it is.
constexpr char success = 'K';
constexpr char failure = 'S';
constexpr char fault = 'F';      // its error number and location follow, with a blank between
constexpr char exception = 'E';  // its what() follows

std::string Tagged(char tag, std::string_view text) {
  std::string outcome(1, tag);
  return outcome.append(text);
}

}  // namespace

std::string SuccessOutcome(std::string_view bytes) { return Tagged(success, bytes); }

std::string FailureOutcome(std::string_view message) { return Tagged(failure, message); }

std::string ExceptionOutcome() {
  try {
    // Throws the exception being handled again, so that the handlers below can sort it by type.
    // With none being handled this calls std::terminate.
    throw;
  } catch (const Fault& thrown) {
    return Tagged(fault,
                  std::to_string(thrown.errorNumber) + " " + std::to_string(thrown.location));
  } catch (const std::exception& thrown) {
    return Tagged(exception, thrown.what());
  } catch (...) {
    return Tagged(exception, "error desconocido");
  }
}

std::string EndedWorkMessage(std::string_view what, int endedBy) {
  std::string how;
  // 198 gives the status 70; 9 is looked up as a signal and gives "KILL".
  if (endedBy > 128) {
    how = "con el estado " + std::to_string(endedBy - 128);
  } else if (const char* name = sigabbrev_np(endedBy)) {
    how = "por la señal SIG" + std::string(name);
  } else {
    how = "por la señal " + std::to_string(endedBy);
  }
  return "no se pudo " + std::string(what) + ": el proceso que lo hacía terminó " + how;
}

Result<std::string> TakeOutcome(std::string_view outcome) {
  // An empty outcome counts as an exception without a message, and substr must then start at 0,
  // since 1 would be past its end.
  const char tag = outcome.empty() ? exception : outcome[0];
  const std::string_view text = outcome.substr(outcome.empty() ? 0 : 1);
  if (tag == success) return std::string(text);
  if (tag == failure) return Failure{std::string(text)};
  if (tag == fault) {
    Fault thrown{};
    const char* const end = text.data() + text.size();
    const auto number = std::from_chars(text.data(), end, thrown.errorNumber);
    // number.ptr stops at the blank, so the location starts one past it. Without a blank the
    // location stays 0.
    if (number.ptr < end) std::from_chars(number.ptr + 1, end, thrown.location);
    throw thrown;
  }
  throw SystemError(std::string(text));
}

}  // namespace korumba
