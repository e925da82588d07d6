/*
 * Checks the page curves against the sun path table they are drawn from, on both kinds of chart.
 * One test counts points per curve across several latitudes, and the other compares the positions
 * of one hour line with the chart's own projection. Both work from a table computed by
 * ComputeChartPass.
 */
#include "labelled_charts/page_curves.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "labelled_charts/chart_layout.h"
#include "tests/support/chart_pass.h"

namespace korumba {
namespace {

// Sums over the pieces, so a curve broken where the sun is down still gives one total, and a dot
// counts as one.
size_t PointsOf(const PageCurve& curve) {
  size_t points = 0;
  for (const auto& piece : curve) points += piece.size();
  return points;
}

// Each curve passes through every entry with sun of its day or hour, and through nothing else;
// the hour lines come with their hours, in order.
TEST(PageCurvesTest, CurvesHoldEveryEntryWithSunOfTheirDayOrHour) {
  for (float latitude : {34.5f, -34.5f, 0.0f, 70.0f, -89.99f}) {
    SCOPED_TRACE("latitude " + std::to_string(latitude));
    const ChartPass pass = ComputeChartPass(latitude);
    for (PrintedChartKind kind : {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
      const ChartGeometry geometry = MakeChartGeometry(kind, MakeSite(latitude), Paper::a4);
      const PageCurves curves =
          ComputePageCurves(geometry, MakeSite(latitude), pass.table, nullptr);
      ASSERT_EQ(curves.dayCurves.size(), 7u);
      for (int i = 0; i < 7; ++i) {
        size_t withSun = 0;
        // Day curve i stands for day index 1 + 3 * i, so i = 6 gives 19; each entry with sun adds
        // one.
        for (int q = 1; q <= lastQuarterIndex; ++q) withSun += HasSun(pass.table, q, 1 + 3 * i);
        EXPECT_EQ(PointsOf(curves.dayCurves[i]), withSun) << "day curve " << i;
      }
      ASSERT_EQ(curves.hourLines.size(), 24u);
      for (int hour = 1; hour <= 24; ++hour) {
        const PageHourLine& line = curves.hourLines[hour - 1];
        EXPECT_EQ(line.hour, hour);
        size_t withSun = 0;
        // Whole hours fall on every fourth quarter: hour 24 reads quarter 96. Where no day has
        // sun, both counts are zero.
        for (int d = 1; d <= lastDayIndex; ++d) withSun += HasSun(pass.table, 4 * hour, d);
        EXPECT_EQ(PointsOf(line.pieces), withSun) << "hour " << hour;
        // An empty piece would add nothing to the count above, so it needs a check of its own.
        for (const auto& piece : line.pieces) EXPECT_FALSE(piece.empty());
      }
    }
  }
}

// The points are the table's entries through the chart's projection, in the table's order.
TEST(PageCurvesTest, PointsAreTheEntriesOnThePage) {
  const ChartPass pass = ComputeChartPass(34.5f);
  for (PrintedChartKind kind : {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
    const ChartGeometry geometry = MakeChartGeometry(kind, MakeSite(34.5f), Paper::a4);
    // With no sky given, no steps are halved and no second dates added, which leaves one point per
    // day.
    const std::vector<PageHourLine> lines =
        SolarHourLinesOnPage(geometry, pass.table, pass.values.radToDeg);
    // Index 11 holds hour 12, whose quarter is 4 * 12 = 48, the row read below.
    const PageHourLine& noon = lines[11];
    std::vector<PagePoint> points;
    for (const auto& piece : noon.pieces) points.insert(points.end(), piece.begin(), piece.end());
    ASSERT_EQ(points.size(), 19u);
    for (int d = 1; d <= lastDayIndex; ++d) {
      // The table's angles are in radians and are converted here in double, while the line was
      // made with a float factor, hence the tolerance.
      const PagePoint expected =
          SkyToPage(geometry, pass.table.sunAltitude[48][d] * 180 / std::numbers::pi,
                    pass.table.sunAzimuth[48][d] * 180 / std::numbers::pi);
      EXPECT_NEAR(points[d - 1].x, expected.x, 1e-2) << d;
      EXPECT_NEAR(points[d - 1].y, expected.y, 1e-2) << d;
    }
  }
}

}  // namespace
}  // namespace korumba
