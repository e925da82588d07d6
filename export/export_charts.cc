#include "export/export_charts.h"

#include <malloc.h>

#include <algorithm>
#include <future>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/system_error.h"
#include "charts/curve.h"
#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "display/graphics_screen.h"
#include "export/almanac_csv.h"
#include "export/facade_csv.h"
#include "export/horizon_file.h"
#include "export/html_page.h"
#include "export/labelled_chart_files.h"
#include "export/positions_csv.h"
#include "export/sun_hours_csv.h"
#include "export/sun_path_table_csv.h"
#include "fonts/font_files.h"
#include "image/png_image.h"
#include "labelled_charts/chart_labels.h"
#include "labelled_charts/labelled_charts.h"
#include "labelled_charts/shadow_protractor.h"
#include "output/file_set.h"
#include "sunpath/civil_almanac.h"
#include "sunpath/dated_sun_path.h"
#include "sunpath/site_description.h"

namespace korumba {
namespace {

// The file names of each labelled chart, without their extensions.
std::string LabelledChartName(PrintedChartKind kind) {
  return kind == PrintedChartKind::orthographic ? "ortografica" : "rectangular";
}

// The PDF and SVG files of the labelled charts of dated, a site with its curves' dates, as formats
// asks for them; the files of the formats not asked for without bytes. Returns the charts drawn,
// for the interactive page.
std::vector<LabelledChart> AddLabelledCharts(const Site& dated, const PreparedExport& prepared,
                                             std::vector<NamedContents>& files) {
  const ExportFormats& formats = prepared.formats;
  // Laid out only when they are written: the fonts are not loaded for the screen's charts alone.
  std::vector<LabelledChart> charts;
  // On the real sun of the export's year, at the site's longitude or the prime meridian's.
  if (formats.pdf || formats.svg || formats.html) {
    charts = DrawLabelledCharts(dated, ComputeDatedSunPathTable(dated.values, dated.curveDates),
                                prepared.paper);
  }
  for (const PrintedChartKind kind :
       {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
    const PageDrawing* drawing = nullptr;
    for (const LabelledChart& chart : charts) {
      if (chart.kind == kind) drawing = &chart.drawing;
    }
    for (const auto& [format, wanted, extension] :
         {std::tuple{PrintFormat::pdf, formats.pdf, ".pdf"},
          std::tuple{PrintFormat::svg, formats.svg, ".svg"}}) {
      files.push_back(
          {LabelledChartName(kind) + extension,
           wanted ? std::optional(WriteLabelledChart(*drawing, format)) : std::nullopt});
    }
  }
  return charts;
}

// The shadow-angle protractor as PDF and SVG, both when formats asks for it, else neither: at the
// scale and under the law of the orthographic chart, turned for the site's façade when it has one.
void AddProtractor(const Site& site, const PreparedExport& prepared,
                   std::vector<NamedContents>& files) {
  std::optional<PageDrawing> protractor;
  if (prepared.formats.protractor) {
    protractor =
        DrawShadowProtractor(prepared.paper, site.projection,
                             site.facade ? std::optional(site.facade->bearing) : std::nullopt);
  }
  for (const auto& [format, name] : {std::pair{PrintFormat::pdf, "transportador.pdf"},
                                     std::pair{PrintFormat::svg, "transportador.svg"}}) {
    files.push_back(
        {name, protractor ? std::optional(WriteLabelledChart(*protractor, format)) : std::nullopt});
  }
}

// The interactive page under way: the sun of the year at every quarter hour, the part of it that
// takes longest, is worked out on a thread of its own while the export makes the rest (the sun's
// position alone: no font or other shared state is touched there), from yearSun, the geocentric
// sun of the year (SunOfAlmanacYear) under way.
class PageUnderWay {
 public:
  PageUnderWay(HtmlPageSite site, const std::shared_future<SunOverDays>& yearSun)
      : site_(std::move(site)), sun_(std::async(std::launch::async, [this, yearSun] {
          return SunSamples(site_, yearSun.get());
        })) {}

  // Takes the curves of charts, the orthographic and the rectangular one (AddLabelledCharts), of
  // dated, whose curves' dates name them, and writes the charts as SVG for the page.
  void TakeCharts(std::vector<LabelledChart>& charts, const Site& dated) {
    // As the charts label them.
    std::vector<std::string> names;
    for (int dayIndex = firstDayCurve; dayIndex <= lastDayIndex; dayIndex += dayCurveStep) {
      names.push_back(DayCurveText(dayIndex, dated));
    }
    for (LabelledChart& chart : charts) {
      charts_.push_back({chart.geometry, std::move(chart.curves), names,
                         WriteLabelledChart(chart.drawing, PrintFormat::svg)});
    }
  }

  // Returns the page of the charts taken, almanacCsv and facadeCsv; waits for the sun under way.
  std::string Page(std::string_view almanacCsv, std::string_view facadeCsv) {
    return HtmlPage(site_, charts_[0], charts_[1], almanacCsv, facadeCsv, sun_.get());
  }

 private:
  HtmlPageSite site_;
  std::future<PageSunSamples> sun_;
  std::vector<HtmlPageChart> charts_;
};

// The files of the export, their contents ready before anything is written; with a skyline,
// horas.csv too, and the skyline on the labelled charts.
std::vector<NamedContents> MakeExportFiles(float latitudeDegrees, const PreparedExport& prepared) {
  const ExportFormats formats = prepared.formats;
  const SiteTime& time = prepared.time;
  // In the site's clock time, when the site has a clock.
  std::optional<ClockYear> clockYear;
  if (time.clock) clockYear = ClockYear{*time.clock, time.year.value()};
  Site site = MakeSite(latitudeDegrees, clockYear, prepared.skyline);
  site.facade = prepared.facade;
  site.projection = prepared.projection;
  const std::optional<Skyline>& skyline = site.skyline;
  const Skyline horizon = skyline.value_or(Skyline());  // flat where there is none
  const PassValues& values = site.values;
  // The year of the dated files, by the system's clock when none is given: read only for them.
  const bool labelled = formats.pdf || formats.svg || formats.html;
  const bool datedFiles = labelled || formats.almanac || formats.facade;
  const int year = time.year ? *time.year : datedFiles ? CurrentLocalYear() : 0;
  // With the page, its sun and the almanac, the longest of its parts, are worked out on threads
  // of their own from the start, while the export makes the rest, both from the geocentric sun of
  // the year, computed once; without it the threads would only add their start to the almanac.
  std::shared_future<SunOverDays> yearSun;
  std::optional<PageUnderWay> page;
  if (formats.html) {
    yearSun = std::async(std::launch::async, SunOfAlmanacYear, year).share();
    page.emplace(
        HtmlPageSite{latitudeDegrees, year, time.clock, horizon, ChartTitle(site), prepared.facade},
        yearSun);
  }
  std::future<std::string> almanacUnderWay;
  if (yearSun.valid()) {
    almanacUnderWay = std::async(std::launch::async, [&, yearSun] {
      return AlmanacCsv(latitudeDegrees, horizon, year, time.clock, yearSun.get());
    });
  }
  // horas.csv behind a skyline takes a few milliseconds of its own: it is worked out meanwhile.
  // The horas format without a skyline has the flat one. Without either, the hours of an earlier
  // export go: they are of another site.
  std::future<std::string> sunHoursUnderWay;
  if (skyline || formats.sunHours) {
    sunHoursUnderWay =
        std::async(std::launch::async, [&] { return SunHoursCsv(latitudeDegrees, horizon); });
  }
  // The window's year of sun, for fachada.csv and for the page that has a façade, meanwhile too.
  std::future<std::string> facadeUnderWay;
  if (formats.facade || (formats.html && prepared.facade)) {
    facadeUnderWay = std::async(std::launch::async, [&] {
      return FacadeCsv(latitudeDegrees, horizon, year, time.clock, prepared.facade.value());
    });
  }
  SunPathTable table;
  ComputeSunPathTable(values, table);
  // The labelled charts draw the real sun of that year on the dates their curves name, at the
  // site's longitude or the prime meridian's.
  if (labelled) {
    site.curveDates = DatesOfDayCurves(year, site.clock ? site.clock->clock.longitudeDegrees : 0);
  }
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
  std::vector<LabelledChart> charts = AddLabelledCharts(site, prepared, files);
  AddProtractor(site, prepared, files);
  files.push_back({"horas.csv", sunHoursUnderWay.valid() ? std::optional(sunHoursUnderWay.get())
                                                         : std::nullopt});
  // The page's charts are written while the almanac may still be under way.
  if (page) page->TakeCharts(charts, site);
  std::optional<std::string> almanac;
  if (almanacUnderWay.valid()) {
    almanac = almanacUnderWay.get();
  } else if (formats.almanac) {
    almanac = AlmanacCsv(latitudeDegrees, horizon, year, time.clock);
  }
  std::optional<std::string> facadeCsv;
  if (facadeUnderWay.valid()) facadeCsv = facadeUnderWay.get();
  std::optional<std::string> pageText;
  if (page) pageText = page->Page(*almanac, facadeCsv.value_or(""));
  files.push_back({"almanaque.csv", formats.almanac ? std::move(almanac) : std::nullopt});
  files.push_back(
      {"posiciones.csv", formats.positions && time.clock
                             ? std::optional(PositionsCsv(latitudeDegrees, *time.year, *time.clock))
                             : std::nullopt});
  files.push_back({"fachada.csv", formats.facade ? std::move(facadeCsv) : std::nullopt});
  files.push_back({"diagrama.html", std::move(pageText)});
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

bool NeedsPrintFonts(const ExportFormats& formats) {
  return formats.pdf || formats.svg || formats.protractor || formats.html;
}

void DropFilesNeedingPrintFonts(ExportFormats& formats) {
  formats.pdf = formats.svg = formats.protractor = formats.html = false;
}

Result<PreparedExport> PrepareExport(const ExportRequest& request) {
  KeepFreedMemory();
  if (request.formats.facade && !request.facade) return Failure{"fachada.csv necesita una fachada"};
  PreparedExport prepared{request.formats, request.paper,  std::nullopt,
                          request.time,    request.facade, request.projection};
  if (request.horizonFile) {
    Result<Skyline> horizon = ReadHorizonFile(*request.horizonFile);
    if (!horizon) return Failure{horizon.error()};
    prepared.skyline = std::move(*horizon);
  }
  if (NeedsPrintFonts(request.formats)) {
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
    const PreparedExport nothing{{.png = false, .csv = false}, Paper::a4, std::nullopt, {}, {}, {}};
    for (const NamedContents& file : MakeExportFiles(0, nothing)) all.push_back(file.name);
    return all;
  }();
  return names;
}

}  // namespace korumba
