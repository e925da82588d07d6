#include "export/export_charts.h"

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "base/system_error.h"
#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "display/graphics_screen.h"
#include "export/almanac_csv.h"
#include "export/horizon_file.h"
#include "export/html_page.h"
#include "export/positions_csv.h"
#include "export/sun_hours_csv.h"
#include "export/sun_path_table_csv.h"
#include "image/png_image.h"
#include "output/file_set.h"
#include "print/chart_labels.h"
#include "print/print_fonts.h"
#include "print/printed_chart.h"
#include "print/skyline_silhouette.h"

namespace korumba {
namespace {

// The PDF and the SVG of one labelled chart, as formats asks for them, and the chart as the
// interactive page shows it.
struct LabelledFiles {
  std::optional<std::string> pdf;
  std::optional<std::string> svg;
  std::optional<HtmlPageChart> page;
};

LabelledFiles DrawLabelledChart(PrintedChartKind kind, const SunPathTable& table,
                                const PassValues& values, float latitudeDegrees,
                                const PreparedExport& prepared) {
  // Laid out only when it is drawn: the fonts are not loaded for the screen's charts alone.
  const ExportFormats& formats = prepared.formats;
  if (!formats.pdf && !formats.svg && !formats.html) return {};
  // In the site's clock time, when the site has a clock.
  const SiteTime& time = prepared.time;
  std::optional<ClockYear> clockYear;
  if (time.clock) clockYear = ClockYear{*time.clock, time.year.value()};
  const PrintedChart chart =
      LayOutPrintedChart(kind, table, values, latitudeDegrees, prepared.paper, clockYear);
  // The skyline under the labelled charts' curves.
  ChartUnderlay underlay;
  if (prepared.skyline) {
    underlay = [&prepared](PageDrawing& drawing, const ChartGeometry& geometry) {
      DrawSkylineSilhouette(drawing, geometry, *prepared.skyline);
    };
  }
  const PageDrawing drawing = DrawPrintedChart(chart, underlay);
  LabelledFiles files;
  if (formats.pdf) files.pdf = WritePrintedChart(drawing, PrintFormat::pdf);
  if (formats.svg) files.svg = WritePrintedChart(drawing, PrintFormat::svg);
  if (formats.html) {
    files.page =
        HtmlPageChart{chart.geometry, chart.curves,
                      files.svg ? *files.svg : WritePrintedChart(drawing, PrintFormat::svg)};
  }
  return files;
}

// The files of the export, their contents ready before anything is written; with a skyline,
// horas.csv too, and the skyline on the labelled charts.
std::vector<NamedContents> MakeExportFiles(float latitudeDegrees, const PreparedExport& prepared) {
  const std::optional<Skyline>& skyline = prepared.skyline;
  const ExportFormats formats = prepared.formats;
  const PassValues values = MakePassValues(latitudeDegrees);
  SunPathTable table;
  ComputeSunPathTable(values, table);
  // A format not asked for is in the set without bytes: its files of an earlier export go, as
  // they would be of another latitude.
  std::vector<NamedContents> files;
  if (formats.png) {
    // Each chart on a blank screen without a world window, as the dialogue shows it: one screen
    // for both, reset in between, so that its memory is faulted in once.
    GraphicsScreen screen;
    DrawOrthographicDiagram(table, values, screen);
    files.push_back({"ortografica.png", EncodePng(screen)});
    screen.Reset();
    DrawRectangularDiagram(table, values, screen);
    files.push_back({"rectangular.png", EncodePng(screen)});
  } else {
    files.push_back({"ortografica.png", std::nullopt});
    files.push_back({"rectangular.png", std::nullopt});
  }
  files.push_back(
      {"tabla.csv", formats.csv ? std::optional(SunPathTableCsv(table, values)) : std::nullopt});
  LabelledFiles polarFiles =
      DrawLabelledChart(PrintedChartKind::polar, table, values, latitudeDegrees, prepared);
  LabelledFiles rectangularFiles =
      DrawLabelledChart(PrintedChartKind::rectangular, table, values, latitudeDegrees, prepared);
  files.push_back({"ortografica.pdf", std::move(polarFiles.pdf)});
  files.push_back({"ortografica.svg", std::move(polarFiles.svg)});
  files.push_back({"rectangular.pdf", std::move(rectangularFiles.pdf)});
  files.push_back({"rectangular.svg", std::move(rectangularFiles.svg)});
  // The horas format without a skyline has the flat one. Without either, the hours of an earlier
  // export go: they are of another site.
  files.push_back(
      {"horas.csv", skyline || formats.sunHours
                        ? std::optional(SunHoursCsv(latitudeDegrees, skyline.value_or(Skyline())))
                        : std::nullopt});
  const SiteTime& time = prepared.time;
  const int year = time.year.value_or(CurrentLocalYear());
  std::optional<std::string> almanac;
  if (formats.almanac || formats.html) {
    almanac = AlmanacCsv(latitudeDegrees, skyline.value_or(Skyline()), year, time.clock);
  }
  std::optional<std::string> page;
  if (formats.html) {
    std::optional<ClockYear> clockYear;
    if (time.clock) clockYear = ClockYear{*time.clock, year};
    const HtmlPageSite site{latitudeDegrees, year, time.clock, skyline.value_or(Skyline()),
                            ChartTitle(latitudeDegrees, clockYear)};
    page = HtmlPage(site, *polarFiles.page, *rectangularFiles.page, *almanac);
  }
  files.push_back({"almanaque.csv", formats.almanac ? std::move(almanac) : std::nullopt});
  files.push_back(
      {"posiciones.csv", formats.positions && time.clock
                             ? std::optional(PositionsCsv(latitudeDegrees, *time.year, *time.clock))
                             : std::nullopt});
  files.push_back({"diagrama.html", std::move(page)});
  return files;
}

// An export makes files of tens to hundreds of kilobytes, and a range makes them again and again:
// the memory they are made in stays with the process when freed, instead of going back to the
// system and being faulted in afresh for the next file (a fifth of the labelled charts' time).
void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_TOP_PAD, 4 << 20);
}

}  // namespace

Status ExportCharts(float latitudeDegrees, const std::string& folder,
                    const ExportRequest& request) {
  const Result<PreparedExport> prepared = PrepareExport(request);
  if (!prepared) return Failure{prepared.error()};
  return ExportPreparedCharts(latitudeDegrees, folder, *prepared);
}

Result<PreparedExport> PrepareExport(const ExportRequest& request) {
  KeepFreedMemory();
  PreparedExport prepared{request.formats, request.paper, std::nullopt, request.time};
  if (request.horizonFile) {
    Result<Skyline> horizon = ReadHorizonFile(*request.horizonFile);
    if (!horizon) return Failure{horizon.error()};
    prepared.skyline = std::move(*horizon);
  }
  if (request.formats.pdf || request.formats.svg || request.formats.html) {
    if (const Status loaded = LoadPrintFonts(); !loaded) return Failure{loaded.error()};
  }
  return prepared;
}

Status ExportPreparedCharts(float latitudeDegrees, const std::string& folder,
                            const PreparedExport& prepared) {
  return WriteFileSet(folder, MakeExportFiles(latitudeDegrees, prepared));
}

const std::vector<std::string>& ExportFileNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    const PreparedExport nothing{
        {false, false, false, false, false, false}, Paper::a4, std::nullopt, {}};
    for (const NamedContents& file : MakeExportFiles(0, nothing)) all.push_back(file.name);
    return all;
  }();
  return names;
}

}  // namespace korumba
