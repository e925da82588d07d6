#include "export/export_charts.h"

#include <utility>
#include <vector>

#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "display/graphics_screen.h"
#include "export/almanac_csv.h"
#include "export/horizon_file.h"
#include "export/sun_hours_csv.h"
#include "export/sun_path_table_csv.h"
#include "image/png_image.h"
#include "output/file_set.h"
#include "print/print_fonts.h"
#include "print/printed_chart.h"
#include "print/skyline_silhouette.h"

namespace korumba {
namespace {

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
  // The labelled charts in the site's clock time, when the site has a clock.
  const SiteTime& time = prepared.time;
  std::optional<ClockYear> clockYear;
  if (time.clock && (formats.pdf || formats.svg)) {
    clockYear = ClockYear{*time.clock, time.year.value_or(CurrentLocalYear())};
  }
  // The skyline under the labelled charts' curves.
  ChartUnderlay underlay;
  if (skyline) {
    underlay = [&skyline](cairo_t* cr, const ChartGeometry& geometry) {
      DrawSkylineSilhouette(cr, geometry, *skyline);
    };
  }
  for (const auto& [kind, stem] : {std::pair{PrintedChartKind::polar, "ortografica"},
                                   std::pair{PrintedChartKind::rectangular, "rectangular"}}) {
    // Laid out only when it is drawn: cairo is not touched for the screen's charts alone.
    std::optional<PrintedChart> chart;
    if (formats.pdf || formats.svg) {
      chart = LayOutPrintedChart(kind, table, values, latitudeDegrees, prepared.paper, clockYear);
    }
    files.push_back({std::string(stem) + ".pdf",
                     formats.pdf
                         ? std::optional(RenderPrintedChart(*chart, PrintFormat::pdf, underlay))
                         : std::nullopt});
    files.push_back({std::string(stem) + ".svg",
                     formats.svg
                         ? std::optional(RenderPrintedChart(*chart, PrintFormat::svg, underlay))
                         : std::nullopt});
  }
  // The horas format without a skyline has the flat one. Without either, the hours of an earlier
  // export go: they are of another site.
  files.push_back(
      {"horas.csv", skyline || formats.sunHours
                        ? std::optional(SunHoursCsv(latitudeDegrees, skyline.value_or(Skyline())))
                        : std::nullopt});
  files.push_back({"almanaque.csv", formats.almanac
                                        ? std::optional(AlmanacCsv(
                                              latitudeDegrees, skyline.value_or(Skyline()),
                                              time.year.value_or(CurrentLocalYear()), time.clock))
                                        : std::nullopt});
  return files;
}

}  // namespace

Status ExportCharts(float latitudeDegrees, const std::string& folder,
                    const ExportRequest& request) {
  const Result<PreparedExport> prepared = PrepareExport(request);
  if (!prepared) return Failure{prepared.error()};
  return ExportPreparedCharts(latitudeDegrees, folder, *prepared);
}

Result<PreparedExport> PrepareExport(const ExportRequest& request) {
  PreparedExport prepared{request.formats, request.paper, std::nullopt, request.time};
  if (request.horizonFile) {
    Result<Skyline> horizon = ReadHorizonFile(*request.horizonFile);
    if (!horizon) return Failure{horizon.error()};
    prepared.skyline = std::move(*horizon);
  }
  if (request.formats.pdf || request.formats.svg) {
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
