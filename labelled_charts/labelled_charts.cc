/*
 * Prepares once what the two charts of a site share, the optional skies and the underlay, then
 * lays out and draws each kind in turn from them.
 */
#include "labelled_charts/labelled_charts.h"

#include <optional>
#include <utility>

#include "labelled_charts/chart_layout.h"
#include "labelled_charts/clock_hour_lines.h"
#include "labelled_charts/shading_mask_drawing.h"
#include "labelled_charts/skyline_silhouette.h"

namespace korumba {

std::vector<LabelledChart> DrawLabelledCharts(const Site& site, const SunPathTable& table,
                                              Paper paper) {
  std::optional<ClockSky> clockSky;
  if (site.clock) clockSky = ComputeClockSky(site);
  std::optional<DatedCurveSky> curveSky;
  if (!site.curveDates.empty()) curveSky = ComputeDatedCurveSky(site.values, site.curveDates);
  // The skyline and, over it, the window's masks, under the curves.
  ChartUnderlay underlay;
  if (site.skyline || site.facade) {
    // Holds site by reference, so the underlay must not outlive this call. Either part alone sets
    // it, hence the second test of each.
    underlay = [&site](PageDrawing& drawing, const ChartGeometry& geometry) {
      if (site.skyline) DrawSkylineSilhouette(drawing, geometry, *site.skyline);
      if (site.facade) DrawShadingMasks(drawing, geometry, *site.facade);
    };
  }
  std::vector<LabelledChart> charts;
  for (const PrintedChartKind kind :
       {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
    // A null pointer tells the layout that the site has no clock or no curve dates.
    PrintedChart chart = LayOutPrintedChart(
        kind, site, table, paper, clockSky ? &*clockSky : nullptr, curveSky ? &*curveSky : nullptr);
    PageDrawing drawing = DrawPrintedChart(chart, underlay);
    // The curves are moved out last, once the drawing is made from the whole chart.
    charts.push_back({kind, std::move(drawing), chart.geometry, std::move(chart.curves)});
  }
  return charts;
}

}  // namespace korumba
