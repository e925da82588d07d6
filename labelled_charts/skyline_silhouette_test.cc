#include "labelled_charts/skyline_silhouette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "base/angles.h"
#include "export/horizon_file.h"
#include "sunpath/site.h"
#include "tests/support/chart_pass.h"
#include "tests/support/docs_picture.h"
#include "tests/support/pdf_page.h"
#include "tests/support/printed_charts.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

// High enough all round to be seen on both charts and across the rectangular chart's edges,
// which are south on a southern site's chart and north on a northern one's.
const Skyline skyline({{0, 20}, {60, 35}, {120, 35}, {180, 25}, {270, 12}, {330, 15}});

// Where a direction of the sky must be on the page, worked out here from the chart's frame
// alone: on the orthographic chart at the zenith distance from the centre, north straight up and
// east to the right; on the rectangular chart with the bearing rising to the right from north in
// the middle, or from south on a northern site's, and the altitude up.
PagePoint Expected(const ChartGeometry& geometry, double bearing, double altitude) {
  const Box& frame = geometry.frame;
  if (geometry.kind == PrintedChartKind::orthographic) {
    const double distance = (90 - altitude) / 90 * frame.Width() / 2;
    return {(frame.left + frame.right) / 2 + distance * std::sin(bearing * degree),
            (frame.top + frame.bottom) / 2 - distance * std::cos(bearing * degree)};
  }
  const double across = geometry.facing == PanoramaFacing::south
                            ? bearing - 180
                            : (bearing <= 180 ? bearing : bearing - 360);
  return {(frame.left + frame.right) / 2 + across / 360 * frame.Width(),
          frame.bottom - altitude / 90 * frame.Height()};
}

// The darkest grey within radius pixels of a page point, and their mean.
struct GreyNear {
  int darkest = 255;
  double mean = 0;
};

GreyNear GreysNear(const GreyPage& page, PagePoint point, int radius) {
  GreyNear near;
  const int x = static_cast<int>(std::lround(point.x * pixelsPerPoint));
  const int y = static_cast<int>(std::lround(point.y * pixelsPerPoint));
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      near.darkest = std::min(near.darkest, page.At(x + dx, y + dy));
      near.mean += page.At(x + dx, y + dy);
    }
  }
  near.mean /= (2 * radius + 1) * (2 * radius + 1);
  return near;
}

// The underlay that draws skyline under a chart's curves.
ChartUnderlay Behind(const Skyline& skyline) {
  return [&skyline](PageDrawing& drawing, const ChartGeometry& geometry) {
    DrawSkylineSilhouette(drawing, geometry, skyline);
  };
}

struct ChartCase {
  float latitude;
  PrintedChartKind kind;
};

const ChartCase chartCases[] = {
    {34.5f, PrintedChartKind::orthographic},
    {34.5f, PrintedChartKind::rectangular},
    {-34.5f, PrintedChartKind::rectangular},  // facing south: north on both edges
    {-70.0f, PrintedChartKind::orthographic},
};

std::string Named(const ChartCase& c) {
  return std::string(c.kind == PrintedChartKind::orthographic ? "orthographic" : "rectangular") +
         " " + std::to_string(c.latitude);
}

PrintedChart LayOut(const ChartCase& c, const ChartPass& pass) {
  return LayOutChart(c.kind, c.latitude, pass, Paper::a4);
}

// The chart drawn with and without the skyline: the sky below the skyline's points is darker
// with it, and the sky above them is as it was. Each point is compared with itself on the chart
// without the skyline, so that the graduations and the labels under it count for nothing.
TEST(SkylineSilhouetteTest, LiesWhereItsPointsSay) {
  const TemporaryFolder folder;
  for (const ChartCase& c : chartCases) {
    const ChartPass pass = ComputeChartPass(c.latitude);
    const PrintedChart chart = LayOut(c, pass);
    const GreyPage plain = Rasterize(folder, RenderPrintedChart(chart, PrintFormat::pdf));
    const GreyPage behind =
        Rasterize(folder, RenderPrintedChart(chart, PrintFormat::pdf, Behind(skyline)));
    int tinted = 0;
    for (double bearing = 2.5; bearing < 360; bearing += 5) {
      const double top = skyline.AltitudeAt(bearing);
      for (const double altitude : {top / 2, top - 3}) {
        const PagePoint point = Expected(chart.geometry, bearing, altitude);
        const GreyNear before = GreysNear(plain, point, 2);
        if (before.darkest < inkLevel) continue;  // a curve or a label is drawn over it
        EXPECT_LE(GreysNear(behind, point, 2).mean, before.mean - 12)
            << Named(c) << " bearing " << bearing << " altitude " << altitude;
        ++tinted;
      }
      const PagePoint above = Expected(chart.geometry, bearing, top + 3);
      EXPECT_NEAR(GreysNear(plain, above, 2).mean, GreysNear(behind, above, 2).mean, 1)
          << Named(c) << " bearing " << bearing;
    }
    EXPECT_GT(tinted, 60) << Named(c);
  }
}

// The day curves pass behind the skyline in the morning and the evening; there they are drawn
// over the silhouette, as dark as on the chart without it.
TEST(SkylineSilhouetteTest, DayCurvesStayOnTop) {
  const TemporaryFolder folder;
  for (const ChartCase& c : chartCases) {
    const ChartPass pass = ComputeChartPass(c.latitude);
    const PrintedChart chart = LayOut(c, pass);
    const GreyPage behind =
        Rasterize(folder, RenderPrintedChart(chart, PrintFormat::pdf, Behind(skyline)));
    int hidden = 0;
    for (int d = 1; d <= lastDayIndex; d += 3) {
      for (int q = 1; q <= lastQuarterIndex; ++q) {
        const float altitude = pass.table.sunAltitude[q][d];
        if (altitude == belowHorizon) continue;
        const double bearing = CompassBearing(pass.table.sunAzimuth[q][d], pass.values.radToDeg);
        const double altitudeDegrees = altitude / degree;
        if (altitudeDegrees >= skyline.AltitudeAt(bearing)) continue;
        ++hidden;
        EXPECT_LT(GreysNear(behind, Expected(chart.geometry, bearing, altitudeDegrees), 2).darkest,
                  40)
            << Named(c) << " day " << d << " quarter " << q;
      }
    }
    EXPECT_GT(hidden, 20) << Named(c);
  }
}

// The README shows the rectangular chart of its example skyline as this drawing makes it, in
// PNG. After an intended change to the drawing, rewrite it, then look at it before committing:
//   KORUMBA_UPDATE_GOLDEN=1 build/korumba_tests --gtest_filter='SkylineSilhouetteTest.Readme*'
TEST(SkylineSilhouetteTest, ReadmePictureIsTheDrawingOfTheExampleSkyline) {
  const std::filesystem::path docs =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "docs";
  const Result<Skyline> example = ReadHorizonFile((docs / "horizonte-ejemplo.csv").string());
  ASSERT_TRUE(example.ok()) << example.error();
  const ChartPass pass = ComputeChartPass(34.5f);
  const PrintedChart chart = LayOutChart(PrintedChartKind::rectangular, 34.5f, pass, Paper::a4);
  ExpectDocsPicture("horizonte-rectangular-34.5.png",
                    RasterizeToPng(TemporaryFolder(),
                                   RenderPrintedChart(chart, PrintFormat::pdf, Behind(*example)),
                                   docsPixelsPerPoint));
}

}  // namespace
}  // namespace korumba
