#include "export/export_charts.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "base/arithmetic.h"
#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "display/graphics_screen.h"
#include "export/decimal_format.h"
#include "export/horizon_file.h"
#include "export/sun_hours_csv.h"
#include "image/png_image.h"
#include "output/file_set.h"
#include "print/printed_chart.h"
#include "print/skyline_silhouette.h"
#include "sunpath/site.h"
#include "sunpath/solar_geometry.h"

namespace korumba {
namespace {

constexpr std::string_view csvHeader =
    "quarter_index,day_index,clock_hour,day_number,altitude_rad,azimuth_rad,date,altitude_deg,"
    "bearing_deg\n";
// The longest line: two indices of two digits, four singles of at most 15 characters
// ("-1.23456789e-05"), the date, two angles of 6 characters ("359.99"), eight commas and the new
// line.
constexpr size_t longestCsvLine = 2 * 2 + 4 * 15 + 5 + 2 * 6 + 8 + 1;

void AppendIndex(std::string& text, int index) {
  std::array<char, 8> digits;
  text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), index).ptr);
}

// The files of the export, their contents ready before anything is written; with a skyline,
// horas.csv too, and the skyline on the labelled charts.
std::vector<NamedContents> MakeExportFiles(float latitudeDegrees,
                                           const std::optional<Skyline>& skyline,
                                           ExportFormats formats, Paper paper) {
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
      chart = LayOutPrintedChart(kind, table, values, latitudeDegrees, paper);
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
  return files;
}

// Appends ",altitude,bearing" in degrees with 2 decimals, or ",," for an entry without sun.
void AppendPosition(std::string& text, float altitude, float azimuth, float radToDeg) {
  text += ',';
  if (altitude == belowHorizon) {
    text += ',';
    return;
  }
  AppendFixed2(text, double{Single(double{radToDeg} * altitude)});
  text += ',';
  // A bearing a little short of 360 would print as 360.00: it is north, 0.00.
  const double bearing = CompassBearing(azimuth, radToDeg);
  AppendFixed2(text, bearing >= 359.995 ? 0 : bearing);
}

}  // namespace

std::string SunPathTableCsv(const SunPathTable& table, const PassValues& values) {
  // Every line repeats one of 96 clock hours and one of 19 days, and most values are
  // belowHorizon: each of those is formatted once, and only the positions of the sun one by one.
  std::array<std::string, lastQuarterIndex + 1> quarterFields;    // "q,"
  std::array<std::string, lastQuarterIndex + 1> clockHourFields;  // ",clock_hour,"
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    AppendIndex(quarterFields[q], q);
    quarterFields[q] += ',';
    clockHourFields[q] += ',';
    AppendSingle(clockHourFields[q], ClockHourOf(static_cast<float>(q)));
    clockHourFields[q] += ',';
  }
  std::array<std::string, lastDayIndex + 1> dayIndexFields;   // "d"
  std::array<std::string, lastDayIndex + 1> dayNumberFields;  // "day_number,"
  std::array<std::string, lastDayIndex + 1> dateFields;       // ",date"
  for (int d = 1; d <= lastDayIndex; ++d) {
    AppendIndex(dayIndexFields[d], d);
    AppendSingle(dayNumberFields[d], ComputeSunDay(values, static_cast<float>(d)).dayNumber);
    dayNumberFields[d] += ',';
    dateFields[d] = ',' + MonthDayText(CalendarDateOf(SiteDayNumber(static_cast<float>(d))));
  }
  std::string belowHorizonField;
  AppendSingle(belowHorizonField, belowHorizon);

  std::string text(csvHeader);
  text.reserve(csvHeader.size() + lastQuarterIndex * lastDayIndex * longestCsvLine);
  auto appendValue = [&](float value) {
    if (value == belowHorizon) {
      text += belowHorizonField;
    } else {
      AppendSingle(text, value);
    }
  };
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    for (int d = 1; d <= lastDayIndex; ++d) {
      const float altitude = table.sunAltitude[q][d];
      const float azimuth = table.sunAzimuth[q][d];
      text += quarterFields[q];
      text += dayIndexFields[d];
      text += clockHourFields[q];
      text += dayNumberFields[d];
      appendValue(altitude);
      text += ',';
      appendValue(azimuth);
      text += dateFields[d];
      AppendPosition(text, altitude, azimuth, values.radToDeg);
      text += '\n';
    }
  }
  return text;
}

Status ExportCharts(float latitudeDegrees, const std::string& folder,
                    const std::optional<std::string>& horizonFile, ExportFormats formats,
                    Paper paper) {
  const Result<std::optional<Skyline>> skyline = ReadExportSkyline(horizonFile);
  if (!skyline) return Failure{skyline.error()};
  return ExportChartsBehind(latitudeDegrees, folder, *skyline, formats, paper);
}

Result<std::optional<Skyline>> ReadExportSkyline(const std::optional<std::string>& horizonFile) {
  if (!horizonFile) return std::optional<Skyline>();
  Result<Skyline> horizon = ReadHorizonFile(*horizonFile);
  if (!horizon) return Failure{horizon.error()};
  return std::optional<Skyline>(std::move(*horizon));
}

Status ExportChartsBehind(float latitudeDegrees, const std::string& folder,
                          const std::optional<Skyline>& skyline, ExportFormats formats,
                          Paper paper) {
  return WriteFileSet(folder, MakeExportFiles(latitudeDegrees, skyline, formats, paper));
}

}  // namespace korumba
