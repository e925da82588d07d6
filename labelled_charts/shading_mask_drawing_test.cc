#include "labelled_charts/shading_mask_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "base/angles.h"
#include "export/labelled_chart_files.h"
#include "labelled_charts/labelled_charts.h"
#include "sunpath/sun_path_table.h"
#include "tests/support/docs_picture.h"
#include "tests/support/expected_sky_point.h"
#include "tests/support/pdf_page.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

// Whether the page is tinted round a point: whether even its lightest pixel within 3 pixels,
// which a thin line or a curve does not cover, is darker than the white page.
bool TintedAt(const GreyPage& page, PagePoint point) {
  const int x = static_cast<int>(std::lround(point.x * pixelsPerPoint));
  const int y = static_cast<int>(std::lround(point.y * pixelsPerPoint));
  int lightest = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) lightest = std::max(lightest, page.At(x + dx, y + dy));
  }
  return lightest < 248;
}

// Whether the sun's direction is behind the façade or in a device's full shade, from the shadow
// angles' closed forms: HSA = bearing - façade, tan VSA = tan altitude / cos HSA.
bool Shaded(const Facade& facade, double altitude, double bearing) {
  const double hsa = std::fmod(bearing - facade.bearing + 540, 360) - 180;
  if (std::abs(hsa) >= 90) return true;
  const double vsa = std::atan(std::tan(altitude * degree) / std::cos(hsa * degree)) / degree;
  return (facade.overhang && vsa > *facade.overhang) ||
         (facade.leftFin && hsa < -*facade.leftFin) || (facade.rightFin && hsa > *facade.rightFin);
}

// Directions 2 degrees to either side of each boundary of facade's masks: the façade's edges and
// fins at several altitudes, the overhang's curve at several horizontal angles.
std::vector<SkyPoint> DirectionsBesideTheBoundaries(const Facade& facade) {
  std::vector<double> hsas{-90, 90};
  if (facade.leftFin) hsas.push_back(-*facade.leftFin);
  if (facade.rightFin) hsas.push_back(*facade.rightFin);
  std::vector<SkyPoint> directions;
  for (const double hsa : hsas) {
    for (const double altitude : {7.0, 23.0, 37.0, 52.0, 66.0}) {
      for (const double side : {-2.0, 2.0}) {
        directions.push_back({altitude, facade.bearing + hsa + side});
      }
    }
  }
  if (facade.overhang) {
    for (const double hsa : {-5.0, 25.0}) {
      const double onCurve =
          std::atan(std::tan(*facade.overhang * degree) * std::cos(hsa * degree)) / degree;
      for (const double side : {-2.0, 2.0}) {
        directions.push_back({onCurve + side, facade.bearing + hsa});
      }
    }
  }
  return directions;
}

TEST(ShadingMaskDrawingTest, ThePdfIsTintedJustInsideEachMaskAndWhiteJustOutside) {
  TemporaryFolder folder;
  const Facade facade{200, 45, 20, 35};
  const std::optional<PolarProjection> projections[] = {
      std::nullopt, PolarProjection::stereographic, PolarProjection::equalArea,
      PolarProjection::orthographic};
  for (const float latitude : {-40.0f, 34.5f}) {
    for (const std::optional<PolarProjection> projection : projections) {
      Site site = MakeSite(latitude);
      site.facade = facade;
      site.projection = projection;
      SunPathTable table;
      ComputeSunPathTable(site.values, table);
      for (const LabelledChart& chart : DrawLabelledCharts(site, table, Paper::a4)) {
        // The rectangular chart does not change with the law: once is enough.
        if (chart.kind == PrintedChartKind::rectangular && projection) continue;
        const ChartGeometry geometry = MakeChartGeometry(chart.kind, site, Paper::a4);
        const GreyPage page =
            Rasterize(folder, WriteLabelledChart(chart.drawing, PrintFormat::pdf));
        int looked = 0;
        for (const SkyPoint& direction : DirectionsBesideTheBoundaries(facade)) {
          const PagePoint point =
              ExpectedSkyPoint(geometry, projection, direction.altitude, direction.bearing);
          // Where a curve or a label covers it, the page says nothing of the tint.
          if (page.InkNear(point.x * pixelsPerPoint, point.y * pixelsPerPoint, 3)) continue;
          ++looked;
          EXPECT_EQ(TintedAt(page, point), Shaded(facade, direction.altitude, direction.bearing))
              << latitude << " law "
              << static_cast<int>(projection.value_or(PolarProjection::equidistant)) << " kind "
              << static_cast<int>(chart.kind) << " at " << direction.altitude << " "
              << direction.bearing;
        }
        EXPECT_GT(looked, 20) << latitude;
      }
    }
  }
}

TEST(ShadingMaskDrawingTest, TheLegendNamesTheTintBehindTheFacade) {
  Site site = MakeSite(34.5f);
  SunPathTable table;
  ComputeSunPathTable(site.values, table);
  const std::vector<LabelledChart> plain = DrawLabelledCharts(site, table, Paper::a4);
  site.facade = Facade{0, std::nullopt, std::nullopt, std::nullopt};
  const std::vector<LabelledChart> masked = DrawLabelledCharts(site, table, Paper::a4);
  ASSERT_EQ(plain.size(), masked.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_NE(WriteLabelledChart(plain[i].drawing, PrintFormat::svg),
              WriteLabelledChart(masked[i].drawing, PrintFormat::svg));
    // The legend names the façade's tint.
    EXPECT_NE(WriteLabelledChart(masked[i].drawing, PrintFormat::svg)
                  .find("Cielo tras la fachada, que mira a 0°"),
              std::string::npos);
  }
}

// The README's example: a north window in Buenos Aires under its overhang and between its fins,
// on the stereographic chart.
TEST(ShadingMaskDrawingTest, ReadmePictureIsTheWindowOfTheWorkedExample) {
  Site site = MakeSite(34.6f);
  site.facade = Facade{0, 63.4, 68.2, 68.2};
  site.projection = PolarProjection::stereographic;
  SunPathTable table;
  ComputeSunPathTable(site.values, table);
  const std::vector<LabelledChart> charts = DrawLabelledCharts(site, table, Paper::a4);
  ExpectDocsPicture(
      "ventana-ortografica-34.6.png",
      RasterizeToPng(TemporaryFolder(), WriteLabelledChart(charts[0].drawing, PrintFormat::pdf),
                     docsPixelsPerPoint));
}

}  // namespace
}  // namespace korumba
