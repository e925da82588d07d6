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
#include "print/printed_chart.h"
#include "print/skyline_silhouette.h"

namespace korumba {
namespace {

// The files of the export, their contents ready before anything is written; with a skyline,
// horas.csv too, and the skyline on the labelled charts.
std::vector<NamedContents> MakeExportFiles(float latitudeDegrees,
                                           const std::optional<Skyline>& skyline,
                                           ExportFormats formats, Paper paper,
                                           const SiteTime& time) {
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
      chart = LayOutPrintedChart(kind, table, values, latitudeDegrees, paper, clockYear);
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
      {"horas.csv", skyline || formats.horas
                        ? std::optional(SunHoursCsv(latitudeDegrees, skyline.value_or(Skyline())))
                        : std::nullopt});
  files.push_back({"almanaque.csv", formats.almanaque
                                        ? std::optional(AlmanacCsv(
                                              latitudeDegrees, skyline.value_or(Skyline()),
                                              time.year.value_or(CurrentLocalYear()), time.clock))
                                        : std::nullopt});
  return files;
}

}  // namespace

Status ExportCharts(float latitudeDegrees, const std::string& folder,
                    const std::optional<std::string>& horizonFile, ExportFormats formats,
                    Paper paper, const SiteTime& time) {
  const Result<std::optional<Skyline>> skyline = ReadExportSkyline(horizonFile);
  if (!skyline) return Failure{skyline.error()};
  return ExportChartsBehind(latitudeDegrees, folder, *skyline, formats, paper, time);
}

Result<std::optional<Skyline>> ReadExportSkyline(const std::optional<std::string>& horizonFile) {
  if (!horizonFile) return std::optional<Skyline>();
  Result<Skyline> horizon = ReadHorizonFile(*horizonFile);
  if (!horizon) return Failure{horizon.error()};
  return std::optional<Skyline>(std::move(*horizon));
}

Status ExportChartsBehind(float latitudeDegrees, const std::string& folder,
                          const std::optional<Skyline>& skyline, ExportFormats formats, Paper paper,
                          const SiteTime& time) {
  return WriteFileSet(folder, MakeExportFiles(latitudeDegrees, skyline, formats, paper, time));
}

}  // namespace korumba
