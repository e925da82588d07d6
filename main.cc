// korumba: sun-path diagrams in the terminal, or as files for scripts.
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "base/fault.h"
#include "base/result.h"
#include "command_line/command_line.h"
#include "display/terminal.h"
#include "export/export_charts.h"
#include "export/export_range.h"
#include "flow/run_program.h"
#include "fonts/font_files.h"
#include "output/screen_print.h"
#include "terminal/graphics_method.h"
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

// Ends the process by signalNumber under its default action; returns the shell's status for it
// in case the signal is blocked.
int EndBySignal(int signalNumber) {
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
  return 128 + signalNumber;
}

// Runs run and returns the exit status it ends with: its own, or, when something ends it early,
// 1 after writing the report of a fault or a system error (memory running out, once the terminal
// has been given back), or none for a signal or a terminal that takes no output, which end the
// program as the signal (SIGHUP for the terminal) would have, so that a shell loop around it
// stops on Ctrl-C too.
int ExitStatusOf(const std::function<int()>& run) {
  try {
    return run();
  } catch (const korumba::Interruption& interruption) {
    return EndBySignal(interruption.signalNumber);
  } catch (const korumba::TerminalWriteError&) {
    // A terminal that takes no output has gone as surely as one that hung up.
    return EndBySignal(SIGHUP);
  } catch (const korumba::Fault& fault) {
    return Fail(korumba::FaultReportText(fault), 1);
  } catch (const std::exception& error) {
    return Fail(error.what(), 1);
  }
}

// The dialogue ends with its own report of a fault; a terminal that cannot be used is status 2,
// as a wrong command line, and is left as it was.
int RunDialogue() {
  if (const korumba::Status usable = korumba::CheckDialogueTerminal(); !usable) {
    return Fail(usable.error() + exportHint, 2);
  }
  const korumba::Result<korumba::GraphicsPreference> preference = korumba::ReadGraphicsPreference();
  if (!preference) return Fail(preference.error(), 2);
  return ExitStatusOf([&] {
    // Ctrl-P saves the screen shown in the current folder.
    korumba::ScreenPrinter printer("");
    auto terminal = korumba::PosixTerminal::Open(
        *preference, [&printer](const korumba::Display& shown) { return printer.Print(shown); });
    if (!terminal) return Fail(terminal.error(), 2);
    return korumba::RunProgram(**terminal);
  });
}

// Whether request, once the files that need the print fonts are taken out of it, still writes a
// file: one of its formats, or the hours behind its horizon file.
bool WritesFilesWithoutFonts(const korumba::ExportRequest& request) {
  return request.formats != korumba::ExportFormats{.png = false, .csv = false} ||
         request.horizonFile.has_value();
}

// Loads the print fonts when request asks for a file drawn in them, telling on standard error of
// each font file passed over. Without them those files are taken out of request, and their
// failure is returned.
korumba::Status LoadFontsFor(korumba::ExportRequest& request) {
  if (!korumba::NeedsPrintFonts(request.formats)) return {};
  korumba::Status loaded = korumba::LoadPrintFonts();
  for (const std::string& line : korumba::PassedOverPrintFonts()) Fail(line, 0);
  if (!loaded) korumba::DropFilesNeedingPrintFonts(request.formats);
  return loaded;
}

// Silent on success, as scripts expect. A folder that cannot be written is status 2, as a wrong
// command line. Without a font for the labelled charts the other files are still written, and the
// status is 3.
int RunExport(const korumba::ProgramOptions& options) {
  return ExitStatusOf([&] {
    korumba::ExportRequest request{options.formats, options.paper,  options.horizonFile,
                                   options.time,    options.facade, options.projection};
    const korumba::Status fonts = LoadFontsFor(request);
    if (!fonts && !WritesFilesWithoutFonts(request)) return Fail(fonts.error(), 3);
    const korumba::Status exported =
        options.range.empty()
            ? korumba::ExportCharts(options.latitudeDegrees, options.folder, request)
            : korumba::ExportLatitudes(options.range, options.folder, request);
    if (!exported) return Fail(exported.error(), 2);
    return fonts ? 0 : Fail(fonts.error(), 3);
  });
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
