/*
 * Turns a latitude into laid-out charts for tests. ForEachPrintedChart computes the pass of a
 * latitude and passes it to LayOutChart for each pairing of kind and paper; LayOutChart uses the
 * pass's table or, given a year, computes a dated one. RenderPrintedChart takes such a chart on to
 * written bytes, and DistanceToSegment stands apart from them all.
 */
#include "tests/support/printed_charts.h"

#include <algorithm>
#include <cmath>

#include "sunpath/dated_sun_path.h"

namespace korumba {

double DistanceToSegment(PagePoint p, PagePoint a, PagePoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // The place along the segment nearest to p, from 0 at a to 1 at b, clamped so that beyond an end
  // the end itself counts. From (0,0) to (10,0), p at (13,4) gives 1.3, clamped to 1, and the
  // distance 5. A segment without length would divide by zero, so t is 0 and the distance is to a.
  const double t =
      length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

PrintedChart LayOutChart(PrintedChartKind kind, float latitude, const ChartPass& pass, Paper paper,
                         const std::optional<ClockYear>& clock, std::optional<int> year) {
  Site site = MakeSite(latitude, clock);
  std::optional<ClockSky> sky;
  if (clock) sky = ComputeClockSky(site);
  // A null sky stands for no clock. The pointer is to a local, so it is good only until this
  // function returns.
  if (!year) return LayOutPrintedChart(kind, site, pass.table, paper, sky ? &*sky : nullptr);
  // The dates go into site before the table is computed, so that the table and the layout work
  // from the same ones. Without a clock the longitude is 0.
  site.curveDates = DatesOfDayCurves(*year, clock ? clock->clock.longitudeDegrees : 0);
  const SunPathTable dated = ComputeDatedSunPathTable(site.values, site.curveDates);
  return LayOutPrintedChart(kind, site, dated, paper, sky ? &*sky : nullptr);
}

std::string RenderPrintedChart(const PrintedChart& chart, PrintFormat format,
                               const ChartUnderlay& underlay) {
  return WriteLabelledChart(DrawPrintedChart(chart, underlay), format);
}

void ForEachPrintedChart(const std::vector<float>& latitudes,
                         const std::function<void(const std::string& name, const ChartPass& pass,
                                                  const PrintedChart& chart)>& check,
                         const std::optional<ClockYear>& clock, std::optional<int> year) {
  for (float latitude : latitudes) {
    // Computed once and shared by the four charts of the latitude, whose check gets this same
    // pass.
    const ChartPass pass = ComputeChartPass(latitude);
    for (PrintedChartKind kind : {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
      for (Paper paper : {Paper::a4, Paper::letter}) {
        const std::string name =
            "latitude " + std::to_string(latitude) +
            (kind == PrintedChartKind::orthographic ? " orthographic" : " rectangular") +
            (paper == Paper::a4 ? " a4" : " letter");
        check(name, pass, LayOutChart(kind, latitude, pass, paper, clock, year));
      }
    }
  }
}

}  // namespace korumba
