#include "labelled_charts/chart_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {
namespace {

// The panorama's x is the bearing from its centre line, rising to the right: east right of
// north, west right of south.
TEST(ChartGeometryTest, PanoramaBearingsRiseToTheRight) {
  const float radToDeg = MakePassValues(0).radToDeg;
  struct Case {
    float azimuthDegrees;  // the table's: from north, negative to the east
    float x;
    float facingSouthX;
  };
  const Case cases[] = {{-180, 180, 0}, {0, 0, 180},     {-90, 90, -90},
                        {90, -90, 90},  {-10, 10, -170}, {10, -10, 170}};
  for (const Case& c : cases) {
    const float azimuth = static_cast<float>(c.azimuthDegrees / radToDeg);
    const ChartPoint point = PanoramaFacingNorthPoint(0.5f, azimuth, radToDeg);
    EXPECT_NEAR(point.x, c.x, 1e-4) << c.azimuthDegrees;
    EXPECT_NEAR(point.y, 0.5f * radToDeg, 1e-5);
    const ChartPoint facingSouth = PanoramaFacingSouthPoint(0.5f, azimuth, radToDeg);
    EXPECT_NEAR(facingSouth.x, c.facingSouthX, 1e-4) << c.azimuthDegrees;
  }
}

// The plan has north up (world y up) and east to the right.
TEST(ChartGeometryTest, PlanHasNorthUpAndEastRight) {
  const float radToDeg = MakePassValues(0).radToDeg;
  struct Case {
    float azimuthDegrees;
    float x;
    float y;
  };
  const Case cases[] = {{0, 0, 60}, {-90, 60, 0}, {-180, 0, -60}, {90, -60, 0}};
  for (const Case& c : cases) {
    const ChartPoint point =
        OrthographicPlanPoint(static_cast<float>(30 / radToDeg),
                              static_cast<float>(c.azimuthDegrees / radToDeg), radToDeg);
    EXPECT_NEAR(point.x, c.x, 1e-3) << c.azimuthDegrees;
    EXPECT_NEAR(point.y, c.y, 1e-3) << c.azimuthDegrees;
  }
}

// The steps of curves that are drawn as lines, each from its earlier point to its later one.
class JoinedSteps : public CurveCanvas {
 public:
  void PlotPoint(ChartPoint) override {}
  void DrawLine(ChartPoint point, ChartPoint previousPoint) override {
    steps.push_back({previousPoint, point});
  }
  std::vector<std::pair<ChartPoint, ChartPoint>> steps;
};

// Within the tropics the noon sun passes near the zenith, where the azimuth swings by half a
// turn in a quarter of an hour, and a day curve wraps round a side edge there. The screen's chart
// of a southern site never joins a step that runs across the sky from an edge; the chart facing
// south of the northern site of the same latitude must not either, whichever end of the step is at
// the edge.
TEST(ChartGeometryTest, NoDayCurveIsJoinedAcrossTheSkyFromAnEdgeWithinTheTropics) {
  std::vector<float> latitudes = {23.44f, 23.45f};
  for (float latitude = 0.5f; latitude < 24; latitude += 0.5f) latitudes.push_back(latitude);
  for (float latitude : latitudes) {
    for (float typed : {latitude, -latitude}) {
      const PassValues values = MakePassValues(typed);
      SunPathTable table;
      ComputeSunPathTable(values, table);
      const CurveStyle style =
          PrintedCurveStyle(PrintedChartKind::rectangular, MakeSite(typed).facing);
      JoinedSteps canvas;
      for (int day = 1; day <= lastDayIndex; ++day) {
        DrawDayCurve(table, day, style, values.radToDeg, canvas);
      }
      for (const auto& [from, to] : canvas.steps) {
        const bool atAnEdge = std::fabs(from.x) > 175 || std::fabs(to.x) > 175;
        EXPECT_FALSE(atAnEdge && std::fabs(to.x - from.x) > 30)
            << "latitude " << typed << ": from " << from.x << "," << from.y << " to " << to.x << ","
            << to.y;
      }
    }
  }
}

// SkyToPage, for outlines given in degrees, puts a direction where the curves' projection puts
// the table's entry for it, on both charts, facing either way.
TEST(ChartGeometryTest, SkyToPageAgreesWithTheCurvesProjection) {
  const float radToDeg = MakePassValues(0).radToDeg;
  for (float latitude : {34.5f, -34.5f}) {
    for (PrintedChartKind kind : {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
      const ChartGeometry geometry = MakeChartGeometry(kind, MakeSite(latitude), Paper::a4);
      const CurveStyle style = PrintedCurveStyle(kind, geometry.facing);
      for (float altitude : {0.0f, 12.5f, 45.0f, 89.0f}) {
        for (float azimuth : {-179.0f, -90.0f, -30.0f, 0.0f, 45.0f, 120.0f}) {
          const PagePoint expected =
              ToPage(geometry, style.project(altitude / radToDeg, azimuth / radToDeg, radToDeg));
          const PagePoint actual = SkyToPage(geometry, altitude, azimuth);
          EXPECT_NEAR(actual.x, expected.x, 1e-3) << latitude << " " << altitude << " " << azimuth;
          EXPECT_NEAR(actual.y, expected.y, 1e-3) << latitude << " " << altitude << " " << azimuth;
        }
      }
    }
  }
}

TEST(ChartGeometryTest, ChartsFillTheLandscapePageInsideItsMargins) {
  for (Paper paper : {Paper::a4, Paper::letter}) {
    const PageSize page = PageSizeOf(paper);
    EXPECT_GT(page.width, page.height);
    for (PrintedChartKind kind : {PrintedChartKind::orthographic, PrintedChartKind::rectangular}) {
      const ChartGeometry geometry = MakeChartGeometry(kind, MakeSite(34.5f), paper);
      const Box& frame = geometry.frame;
      EXPECT_GT(frame.left, pageMargin);
      EXPECT_GT(frame.top, pageMargin);
      EXPECT_LT(frame.right, page.width - pageMargin);
      EXPECT_LT(frame.bottom, page.height - pageMargin);
      EXPECT_GT(frame.Height(), page.height / 2);
    }
  }
  EXPECT_NEAR(PageSizeOf(Paper::a4).width, 841.89, 0.01);
  EXPECT_NEAR(PageSizeOf(Paper::letter).height, 612, 1e-9);
}

}  // namespace
}  // namespace korumba
