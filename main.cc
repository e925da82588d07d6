// korumba: sun-path diagrams in the terminal, or as files for scripts.
#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "base/fault.h"
#include "command_line/export_options.h"
#include "display/terminal.h"
#include "export/export_charts.h"
#include "export/export_range.h"
#include "flow/run_program.h"
#include "output/screen_print.h"
#include "terminal/posix_terminal.h"

namespace {

// One line on standard error, after the program's name.
int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "korumba: %s\n", message.c_str());
  return status;
}

// For a dialogue that cannot run: what a user can do without it.
constexpr const char* exportHint =
    "; para escribir los diagramas en archivos, use --latitude GRADOS --output CARPETA";

int RunDialogue() {
  if (const std::optional<std::string> reason = korumba::DialogueUnavailableReason()) {
    return Fail(*reason + exportHint, 2);
  }
  try {
    // Ctrl-P saves the screen shown in the current folder.
    korumba::ScreenPrinter printer("");
    korumba::PosixTerminal terminal(
        [&printer](const korumba::Display& shown) { return printer.Print(shown); });
    return korumba::RunProgram(terminal);
  } catch (const korumba::Interruption& interruption) {
    // The terminal is back as it was; now end as the signal would have, so that a shell loop
    // around the program stops on Ctrl-C too.
    std::signal(interruption.signalNumber, SIG_DFL);
    std::raise(interruption.signalNumber);
    return 128 + interruption.signalNumber;
  } catch (const std::system_error& error) {
    // The terminal's modes could not be set; it was left as it was.
    return Fail(error.what(), 2);
  } catch (const std::invalid_argument& error) {
    // A bad KORUMBA_GRAPHICS, found before the terminal was touched.
    return Fail(error.what(), 2);
  } catch (const std::exception& error) {
    // Out of memory, or libpng failing: reported once the terminal has been given back.
    return Fail(error.what(), 1);
  }
}

// Silent on success, as scripts expect. A fault or a failing encoder ends it with status 1, as a
// fault ends the dialogue; a folder that cannot be written is status 2, as a wrong command line.
int RunExport(const korumba::ProgramOptions& options) {
  try {
    const std::optional<std::string> error =
        options.range.empty()
            ? korumba::ExportCharts(options.latitudeDegrees, options.folder, options.horizonFile)
            : korumba::ExportLatitudes(options.range, options.folder, options.horizonFile);
    return error ? Fail(*error, 2) : 0;
  } catch (const korumba::Fault& fault) {
    return Fail(korumba::FaultReportText(fault), 1);
  } catch (const std::exception& exception) {
    return Fail(exception.what(), 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const korumba::ProgramOptions options =
      korumba::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (options.mode) {
    case korumba::ProgramMode::dialogue:
      return RunDialogue();
    case korumba::ProgramMode::exportCharts:
      return RunExport(options);
    case korumba::ProgramMode::help:
    case korumba::ProgramMode::version:
      std::printf("%s\n", options.message.c_str());
      // A full disk or a closed pipe must not pass for success.
      return std::fflush(stdout) == 0 ? 0 : Fail("no se pudo escribir la salida", 1);
    case korumba::ProgramMode::usageError:
      return Fail(options.message, 2);
  }
  return 2;
}
