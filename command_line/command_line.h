// The command line: the dialogue without arguments, the export for scripts, the usual help and
// version texts, or one line that says what is wrong.
#ifndef KORUMBA_COMMAND_LINE_COMMAND_LINE_H_
#define KORUMBA_COMMAND_LINE_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

#include "export/export_range.h"

namespace korumba {

enum class ProgramMode {
  dialogue,      // no arguments: the dialogue in the terminal
  exportCharts,  // --latitude and --output: the charts and the table as files
  help,          // --help or -h
  version,       // --version
  usageError,    // anything else
};

// What the command line asks for.
struct ProgramOptions {
  ProgramMode mode = ProgramMode::dialogue;
  float latitudeDegrees = 0;  // exportCharts: as the dialogue reads it, -90 to 90
  std::string folder;         // exportCharts: where the files go
  // help: the usage text; version: "korumba 1.0.0" and a line on the licence; usageError: one
  // line in Spanish without the program's name in front. Without a final new line.
  std::string message;
  // exportCharts: the file of the site's skyline, when --horizon gives one; it is read by the
  // export, not here.
  std::optional<std::string> horizonFile{};
  // exportCharts with a range of latitudes ("--latitude -90:90:0.5", see ParseLatitudeRange):
  // the latitudes, each for a subfolder of folder; latitudeDegrees is then not used. Empty for
  // one latitude.
  std::vector<NamedLatitude> range{};
  ExportFormats formats = {};  // exportCharts: the files to write, png and csv unless told
  Paper paper = Paper::a4;     // exportCharts: the page of the PDF charts
  // exportCharts: the site's clock, with --longitude and --zone, and the year of --year.
  SiteTime time{};
  // exportCharts: the window's façade and its shading devices, with --facade.
  std::optional<Facade> facade{};
  // exportCharts: the law of the labelled polar chart and of the protractor, with --projection.
  std::optional<PolarProjection> projection{};
};

// Reads the arguments that follow the program's name. The export takes both options, and
// --horizon, "--format LIST" (a comma-separated choice of png, csv, pdf, svg, horas and
// almanaque, each at most once), "--paper a4" or "--paper letter", "--longitude DEGREES" (-180 to
// 180, east positive) with "--zone ZONE" (TimeZone::Named for the year of the export), both or
// neither, and "--year YEAR" (firstClockYear to lastClockYear) with them if wanted, each once, as
// "--latitude 34,5" or "--latitude=34,5", in any order; the latitude follows the dialogue's rule or
// is a range FROM:TO:STEP, and the horizon file is not read here. A separate value may not begin
// with "--" (write "--output=--x" for that). Options are read from left to right, and --help or
// --version ends the reading where it stands, so "--bogus --help" is an error and "--help --bogus"
// the help. "--" ends the options; nothing may follow it, and "korumba --" is the dialogue. Never
// fails: a wrong command line is a usageError.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& arguments);

}  // namespace korumba

#endif  // KORUMBA_COMMAND_LINE_COMMAND_LINE_H_
