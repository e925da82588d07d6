#include "labelled_charts/labelled_charts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "labelled_charts/skyline_silhouette.h"
#include "tests/support/printed_charts.h"

namespace korumba {
namespace {

// The door draws a site's two charts, the orthographic one first, each as its layout draws it
// alone: in the site's clock time, whose hour lines it works out once for both, and with the
// site's skyline under the curves.
TEST(LabelledChartsTest, DrawsBothChartsOfTheSiteAsEachIsLaidOutAlone) {
  const Skyline skyline({{0, 10}, {90, 25}, {200, 5}, {300, 18}});
  const ClockYear clock{{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)}, 2026};
  for (const auto& [site, paper] : {std::pair{MakeSite(34.6f, clock, skyline), Paper::a4},
                                    std::pair{MakeSite(-20.5f), Paper::letter}}) {
    SCOPED_TRACE(site.latitudeDegrees);
    const ChartPass pass = ComputeChartPass(site.latitudeDegrees);
    const std::vector<LabelledChart> charts = DrawLabelledCharts(site, pass.table, paper);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0].kind, PrintedChartKind::orthographic);
    EXPECT_EQ(charts[1].kind, PrintedChartKind::rectangular);
    for (const LabelledChart& chart : charts) {
      const PrintedChart alone = LayOutChart(chart.kind, site.latitudeDegrees, pass, paper,
                                             site.clock ? std::optional(clock) : std::nullopt);
      ChartUnderlay underlay;
      if (site.skyline) {
        const Skyline& siteSkyline = *site.skyline;
        underlay = [&siteSkyline](PageDrawing& drawing, const ChartGeometry& geometry) {
          DrawSkylineSilhouette(drawing, geometry, siteSkyline);
        };
      }
      EXPECT_EQ(WriteLabelledChart(chart.drawing, PrintFormat::svg),
                RenderPrintedChart(alone, PrintFormat::svg, underlay));
    }
  }
}

}  // namespace
}  // namespace korumba
