// The export for scripts and for print: one pass computed without a terminal, its two charts as
// PNG files and its table as CSV.
#ifndef KORUMBA_EXPORT_EXPORT_CHARTS_H_
#define KORUMBA_EXPORT_EXPORT_CHARTS_H_

#include <optional>
#include <string>
#include <vector>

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
  bool sunHours = false;  // horas.csv, behind a flat skyline unless there is a horizon file
  bool almanac = false;   // almanaque.csv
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

// What an export writes into each folder: the files of formats, the PDFs on paper, given
// horizonFile the hours of sun behind the skyline it holds, and the site's time.
struct ExportRequest {
  ExportFormats formats = {};
  Paper paper = Paper::a4;
  std::optional<std::string> horizonFile = std::nullopt;
  SiteTime time = {};
};

// Computes the pass for latitudeDegrees (-90 to 90, as the dialogue takes it) and writes into
// folder, which is created if it is missing (its parent must exist), the files of
// request.formats: ortografica.png and rectangular.png, the exact 640x480 pixels of the two charts
// as the dialogue draws them; tabla.csv as SunPathTableCsv (sun_path_table_csv.h); ortografica.pdf
// and rectangular.pdf, the labelled charts on one landscape page of request.paper each;
// ortografica.svg and rectangular.svg, the same drawings as SVG (cairo is used only for these);
// the files of a format not asked for are removed, as those of an earlier export would be of
// another latitude. With a horizon file, the site's skyline as ReadHorizonFile reads it, also
// horas.csv as SunHoursCsv behind that skyline, and the skyline drawn under the curves of the
// labelled charts (DrawSkylineSilhouette); formats.sunHours asks for horas.csv without a skyline,
// behind a flat one. Without either, a horas.csv left by an earlier export is removed.
// formats.almanac asks for almanaque.csv, AlmanacCsv of the time's year and clock behind the
// skyline (flat without one). Files of those names are replaced, all of them as one set
// (WriteFileSet): two exports into one folder take turns, and a reader finds the whole earlier set
// or the whole new one.
//
// A failure is the Spanish message of the first one, and the folder is left as it was: an
// earlier export in it stays whole. A horizon file that cannot be read or is wrong, or fonts for
// the labelled charts that cannot be found, is such a failure, found before anything is computed.
// Everything is computed before the folder is touched, so a Fault of the computation, or the
// SystemError of a failing PNG encoder or of cairo, passes through with nothing written.
Status ExportCharts(float latitudeDegrees, const std::string& folder,
                    const ExportRequest& request = {});

// An ExportRequest made ready for the exports of many latitudes: its skyline read, if it has one,
// and the labelled charts' fonts loaded when it asks for them.
struct PreparedExport {
  ExportFormats formats;
  Paper paper;
  std::optional<Skyline> skyline;
  SiteTime time;
  // Whether the rectangular labelled chart is drawn in a process of its own, on another core,
  // while the rest of the export is made: not where every core has an export already.
  bool chartsSideBySide;
};

// Reads request's horizon file, if any, and loads the fonts (LoadPrintFonts) when request asks
// for PDF or SVG; the charts are to be drawn side by side. Fails with one line in Spanish when the
// file cannot be read or is wrong, or a font cannot be found.
Result<PreparedExport> PrepareExport(const ExportRequest& request);

// As ExportCharts, for a request already prepared: for many exports behind one skyline.
Status ExportPreparedCharts(float latitudeDegrees, const std::string& folder,
                            const PreparedExport& prepared);

// The name of every file that an export writes or removes, whatever it is asked for.
const std::vector<std::string>& ExportFileNames();

}  // namespace korumba

#endif  // KORUMBA_EXPORT_EXPORT_CHARTS_H_
