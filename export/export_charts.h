// The export for scripts and for print: one pass computed without a terminal, its two charts as
// PNG files and its table as CSV.
#ifndef KORUMBA_EXPORT_EXPORT_CHARTS_H_
#define KORUMBA_EXPORT_EXPORT_CHARTS_H_

#include <optional>
#include <string>

#include "base/result.h"
#include "print/paper.h"
#include "sunpath/site_clock.h"
#include "sunpath/skyline.h"

namespace korumba {

// Which files an export writes: the charts as PNG (the screen's pixels), the table as CSV, the
// labelled charts as PDF and as SVG, the hours of sun as CSV.
struct ExportFormats {
  bool png = true;
  bool csv = true;
  bool pdf = false;
  bool svg = false;
  bool horas = false;      // horas.csv, behind a flat skyline unless there is a horizon file
  bool almanaque = false;  // almanaque.csv
  bool operator==(const ExportFormats&) const = default;
};

// The time of the site: its clock, when the export is given a longitude and a zone, and the
// year of the almanac.
struct SiteTime {
  std::optional<SiteClock> clock;
  // firstClockYear to lastClockYear; none for the current year by the system's clock, which is
  // read only when a file needs it.
  std::optional<int> year;
};

// Computes the pass for latitudeDegrees (-90 to 90, as the dialogue takes it) and writes into
// folder, which is created if it is missing (its parent must exist), the files of formats:
// ortografica.png and rectangular.png, the exact 640x480 pixels of the two charts as the dialogue
// draws them; tabla.csv as SunPathTableCsv (sun_path_table_csv.h); ortografica.pdf and
// rectangular.pdf, the labelled charts on one landscape page of paper each; ortografica.svg and
// rectangular.svg, the same drawings as SVG (cairo is used only for these); the files of a format
// not asked for are removed, as those of an earlier export would be of another latitude. With
// horizonFile, the site's skyline as ReadHorizonFile reads it, also horas.csv as SunHoursCsv behind
// that skyline, and the skyline drawn under the curves of the labelled charts
// (DrawSkylineSilhouette); formats.horas asks for horas.csv without a skyline, behind a flat one.
// Without either, a horas.csv left by an earlier export is removed. formats.almanaque asks for
// almanaque.csv, AlmanacCsv of time's year and clock behind the skyline (flat without one). Files
// of those names are replaced, all of them as one set (WriteFileSet): two exports into one folder
// take turns, and a reader finds the whole earlier set or the whole new one.
//
// A failure is the Spanish message of the first one, and the folder is left as it was: an
// earlier export in it stays whole. A horizon file that cannot be read or is wrong is such a
// failure, found before anything is computed. Everything is computed before the folder is
// touched, so a Fault of the computation, or the SystemError of a failing PNG encoder or of
// cairo, passes through with nothing written.
Status ExportCharts(float latitudeDegrees, const std::string& folder,
                    const std::optional<std::string>& horizonFile = std::nullopt,
                    ExportFormats formats = {}, Paper paper = Paper::a4, const SiteTime& time = {});

// The skyline of horizonFile as ReadHorizonFile reads it, none without a file. Fails with one line
// in Spanish when the file cannot be read or is wrong.
Result<std::optional<Skyline>> ReadExportSkyline(const std::optional<std::string>& horizonFile);

// As ExportCharts, with the skyline, if any, already read: for many exports behind one skyline.
Status ExportChartsBehind(float latitudeDegrees, const std::string& folder,
                          const std::optional<Skyline>& skyline, ExportFormats formats = {},
                          Paper paper = Paper::a4, const SiteTime& time = {});

}  // namespace korumba

#endif  // KORUMBA_EXPORT_EXPORT_CHARTS_H_
