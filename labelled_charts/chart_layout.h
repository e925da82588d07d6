// The labelled charts for print, laid out and drawn: the frame and its graduations, the day
// curves and hour lines by the screen's curve rule, and the labels of PlaceLabels, as one page's
// drawing (page_drawing.h). The door of this room, DrawLabelledCharts (labelled_charts.h), lays
// out and draws both charts of a site; the tests and benchmarks look at each step.
//
// Nothing here runs unless a labelled chart is asked for: the screen's charts and the export of
// PNG and CSV never load the fonts.
#ifndef KORUMBA_LABELLED_CHARTS_CHART_LAYOUT_H_
#define KORUMBA_LABELLED_CHARTS_CHART_LAYOUT_H_

#include <functional>
#include <vector>

#include "labelled_charts/chart_geometry.h"
#include "labelled_charts/clock_hour_lines.h"
#include "labelled_charts/page_curves.h"
#include "labels/label_placer.h"
#include "page/page_drawing.h"
#include "page/paper.h"
#include "sunpath/site_description.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// A chart laid out on its page, ready to be drawn.
struct PrintedChart {
  ChartGeometry geometry;
  PageCurves curves;
  std::vector<PlacedLabel> labels;
};

// Returns the curves that a chart of site draws from its table: its day curves and its solar
// hour lines; with the site's clock, the solar noon's line (the meridian) alone and then the
// clock's hour lines of clockSky (ComputeClockSky of the site). A site with its curves' dates
// has table from ComputeDatedSunPathTable of them, whose sky its day curves follow between the
// quarters (DayCurvesOnPage), curveSky where given (ComputeDatedCurveSky of the site, once for
// both charts), else worked out here. Faults as the curve rule does, which a table from
// ComputeSunPathTable never makes it do.
PageCurves ComputePageCurves(const ChartGeometry& geometry, const Site& site,
                             const SunPathTable& table, const ClockSky* clockSky,
                             const DatedCurveSky* curveSky = nullptr);

// Lays out the chart of kind of site, whose table is ComputeSunPathTable of site.values, on
// paper; the texts are measured in the fonts that the writers draw them in. With the site's
// clock, clockSky must be ComputeClockSky of the site: the hour lines are the clock's and the
// caption names the site's time; curveSky as ComputePageCurves takes it. Faults as
// ComputePageCurves; throws SystemError when the fonts cannot be loaded (LoadPrintFonts).
PrintedChart LayOutPrintedChart(PrintedChartKind kind, const Site& site, const SunPathTable& table,
                                Paper paper, const ClockSky* clockSky,
                                const DatedCurveSky* curveSky = nullptr);

// Draws what goes under the curves and over the graduations, in page points (a skyline, for
// instance), with the chart's geometry to find its points (SkyToPage).
using ChartUnderlay = std::function<void(PageDrawing& drawing, const ChartGeometry& geometry)>;

// Returns chart as a page's drawing: the grid and the altitude scale, underlay if there is one,
// the hour lines, the frame with its ticks, the day curves and the labels; the grid, the scale
// and the hour lines are clipped off the labels' boxes.
PageDrawing DrawPrintedChart(const PrintedChart& chart, const ChartUnderlay& underlay = nullptr);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_CHART_LAYOUT_H_
