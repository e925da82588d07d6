// The export for scripts and for print: one pass computed without a terminal and written as files,
// its two charts as PNG, its table as CSV, its labelled charts as PDF and SVG, its hours of sun.
#ifndef KORUMBA_EXPORT_EXPORT_CHARTS_H_
#define KORUMBA_EXPORT_EXPORT_CHARTS_H_

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "page/paper.h"
#include "sunpath/polar_projection.h"
#include "sunpath/shadow_angles.h"
#include "sunpath/site_clock.h"
#include "sunpath/skyline.h"

namespace korumba {

// Which files an export writes: the charts as PNG (the screen's pixels), the table as CSV, the
// labelled charts as PDF and as SVG, the hours of sun as CSV, the almanac, the interactive page.
struct ExportFormats {
  bool png = true;
  bool csv = true;
  bool pdf = false;
  bool svg = false;
  bool sunHours = false;    // horas.csv, behind a flat skyline unless there is a horizon file
  bool almanac = false;     // almanaque.csv
  bool positions = false;   // posiciones.csv, which needs the site's clock
  bool facade = false;      // fachada.csv, which needs a façade
  bool protractor = false;  // transportador.pdf and transportador.svg
  bool html = false;        // diagrama.html, the interactive page
  bool operator==(const ExportFormats&) const = default;
};

// Whether formats asks for a file drawn in the print fonts (LoadPrintFonts): the labelled charts,
// the protractor or the interactive page.
bool NeedsPrintFonts(const ExportFormats& formats);

// Takes out of formats the files that NeedsPrintFonts names, leaving the rest.
void DropFilesNeedingPrintFonts(ExportFormats& formats);

// The time of the site: its clock, when the export is given a longitude and a zone, and the
// year of the almanac and of the clock.
struct SiteTime {
  std::optional<SiteClock> clock;
  // firstClockYear to lastClockYear, the year whose offsets the clock's zone holds; without a
  // clock, none for the current year by the system's clock, which is read only when a file
  // needs it.
  std::optional<int> year;
};

// What an export writes into each folder: the files of formats, the PDFs on paper, given
// horizonFile the hours of sun behind the skyline it holds, and the site's time.
struct ExportRequest {
  ExportFormats formats = {};
  Paper paper = Paper::a4;
  std::optional<std::string> horizonFile = std::nullopt;
  SiteTime time = {};
  std::optional<Facade> facade = std::nullopt;
  // The law of the labelled orthographic chart, named on it; the screen's without.
  std::optional<PolarProjection> projection = std::nullopt;
};

// Computes the pass for latitudeDegrees (-90 to 90, as the dialogue takes it) and writes the files
// of request.formats into folder as one set (WriteFileSet), creating folder if it is missing (its
// parent must exist): ortografica.png and rectangular.png, the dialogue's 640x480 pixels; tabla.csv
// (SunPathTableCsv); ortografica and rectangular .pdf and .svg, the labelled charts on a landscape
// page of request.paper, in the site's clock time when request.time has a clock; horas.csv
// (SunHoursCsv) behind the skyline of request.horizonFile, which the labelled charts then show
// too, or behind a flat one for formats.sunHours; almanaque.csv (AlmanacCsv) of the time's year
// and clock; posiciones.csv (PositionsCsv) of the time's year and clock, which it must have;
// fachada.csv (FacadeCsv) of request.facade, which formats.facade needs, behind the same skyline,
// in the same year and clock; transportador.pdf and .svg for formats.protractor, the shadow-angle
// protractor (DrawShadowProtractor) on request.paper under request.projection, turned for
// request.facade when there is one; diagrama.html (HtmlPage), the labelled charts and the almanac
// in one interactive page. Removes the files of those names that it does not write, as they would
// be of another export.
//
// Fails with one line in Spanish, leaving folder as it was, when the horizon file or the fonts
// cannot be read (found before anything is computed) or a file cannot be written. Everything is
// computed before folder is touched: a Fault, or the SystemError of the PNG encoder or of the
// labelled charts' writers, passes through with nothing written.
Status ExportCharts(float latitudeDegrees, const std::string& folder,
                    const ExportRequest& request = {});

// An ExportRequest made ready for the exports of many latitudes: its skyline read, if it has one,
// and the labelled charts' fonts loaded when it asks for them.
struct PreparedExport {
  ExportFormats formats;
  Paper paper;
  std::optional<Skyline> skyline;
  SiteTime time;
  std::optional<Facade> facade;
  std::optional<PolarProjection> projection;
};

// Reads request's horizon file, if any, and loads the fonts (LoadPrintFonts) when request's
// formats need them (NeedsPrintFonts). Fails with one line in Spanish when the file cannot be read
// or is wrong, a font cannot be found, or fachada.csv is asked for without a façade.
Result<PreparedExport> PrepareExport(const ExportRequest& request);

// As ExportCharts, for a request already prepared: for many exports behind one skyline.
Status ExportPreparedCharts(float latitudeDegrees, const std::string& folder,
                            const PreparedExport& prepared);

// The name of every file that an export writes or removes, whatever it is asked for.
const std::vector<std::string>& ExportFileNames();

}  // namespace korumba

#endif  // KORUMBA_EXPORT_EXPORT_CHARTS_H_
