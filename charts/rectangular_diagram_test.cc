#include "charts/rectangular_diagram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "charts/orthographic_diagram.h"
#include "tests/support/chart_pass.h"
#include "tests/support/curve_recorder.h"

namespace korumba {
namespace {

struct Step {
  float previousX;
  float x;
  bool joined;
};

TEST(BreakTestTest, DayCurveBreaksOnAWideJumpAcrossTheCentreOrToAnEdge) {
  const Step steps[] = {
      {-165, -180, true},   // 15 apart
      {-180, 165, false},   // 345 apart, opposite signs: the wrap at the side edges
      {-117, -180, false},  // 63 apart, beyond 175
      {-20, 20, false},     // 40 apart, opposite signs
      {-45, 0, false},      // 45 apart, one of them 0
      {-10, 15, true},      // opposite signs but within 30
      {100, 140, true},     // 40 apart, same sign, not beyond 175
      {140, 176, false},    // 36 apart, beyond 175
      {150, 176, true},     // 26 apart
      {-140, -176, false},  // as 140 to 176, on the left
      {145, 175, true},     // exactly 175 is not beyond
      {0, 30, true},        // exactly 30 apart is not more
  };
  for (const Step& s : steps) {
    EXPECT_EQ(BreaksDayCurve({s.previousX, 40}, {s.x, 45}), !s.joined)
        << s.previousX << " to " << s.x;
  }
}

TEST(BreakTestTest, HourLineBreaksWhereTheAzimuthChangesSignOrMeetsZero) {
  const Step steps[] = {
      {0, 0, true},        // noon on the centre line on both days
      {0, -180, false},    // noon moving to the left edge
      {-180, 0, false},    // and back to the centre line
      {-180, -180, true},  // noon on the left edge on both days
      {-30, -25, true},    // same sign
      {-5, 3, false},      // opposite signs
      {0, 12, false},      // leaving 0
      {12, 0, false},      // reaching 0
      {-90, 90, true},     // opposite, but adding up to exactly 0
      {170, 175, true},    // near the edge is no matter for hour lines
  };
  for (const Step& s : steps) {
    EXPECT_EQ(BreaksHourLine({s.previousX, 40}, {s.x, 45}), !s.joined)
        << s.previousX << " to " << s.x;
  }
}

TEST(BreakTestTest, OnlyAzimuthsCount) {
  EXPECT_FALSE(BreaksDayCurve({10, 0}, {20, 89}));
  EXPECT_FALSE(BreaksHourLine({10, 0}, {20, 89}));
}

TEST(RectangularPointTest, IsAzimuthAcrossAndAltitudeUpInDegrees) {
  const PassValues values = MakePassValues(0);
  const float pi = values.piValue;
  EXPECT_EQ(RectangularPoint(0, 0, values.radToDeg), (ChartPoint{0, 0}));
  EXPECT_NEAR(RectangularPoint(pi / 2, -pi, values.radToDeg).x, -180, 1e-4);
  EXPECT_NEAR(RectangularPoint(pi / 2, -pi, values.radToDeg).y, 90, 1e-4);
  EXPECT_NEAR(RectangularPoint(pi / 6, pi / 4, values.radToDeg).x, 45, 1e-4);
  EXPECT_NEAR(RectangularPoint(pi / 6, pi / 4, values.radToDeg).y, 30, 1e-4);
  EXPECT_EQ(RectangularPoint(0.5f, -0.25f, 2), (ChartPoint{-0.5f, 1}));
}

// The curves of one pass as the rectangular chart draws them.
class RectangularCurvesTest : public ::testing::Test {
 protected:
  void Compute(float latitude) { pass_ = ComputeChartPass(latitude); }

  CurveRecorder DayCurve(int dayIndex) const {
    CurveRecorder recorder;
    DrawDayCurve(pass_.table, dayIndex, rectangularCurveStyle, pass_.values.radToDeg, recorder);
    return recorder;
  }

  CurveRecorder HourLine(int quarterIndex) const {
    CurveRecorder recorder;
    DrawHourLine(pass_.table, quarterIndex, rectangularCurveStyle, pass_.values.radToDeg, recorder);
    return recorder;
  }

  ChartPoint Entry(int quarterIndex, int dayIndex) const {
    return RectangularPoint(pass_.table.sunAltitude[quarterIndex][dayIndex],
                            pass_.table.sunAzimuth[quarterIndex][dayIndex], pass_.values.radToDeg);
  }

  ChartPass pass_;
};

TEST_F(RectangularCurvesTest, At34AndAHalfNoStepIsLeftUnjoined) {
  Compute(34.5f);
  std::vector<CurveRecorder> curves;
  for (int d = 1; d <= lastDayIndex; d += 3) curves.push_back(DayCurve(d));
  for (int q = 20; q <= 76; q += 4) curves.push_back(HourLine(q));  // hours 5 to 19
  for (const CurveRecorder& curve : curves) {
    ASSERT_FALSE(curve.operations().empty());
    EXPECT_FALSE(curve.operations().front().joined);
    EXPECT_EQ(curve.PieceCount(), 1) << curve.operations().front();
  }
  for (int q : {4, 16, 80, 96}) EXPECT_TRUE(HourLine(q).operations().empty()) << "q " << q;
}

TEST_F(RectangularCurvesTest, At34AndAHalfNoonPointsStandOnTheCentreLine) {
  Compute(34.5f);
  struct Case {
    int dayIndex;
    double altitude;
  };
  for (const Case& c : {Case{1, 78.94}, Case{10, 55.49}, Case{19, 32.06}}) {
    EXPECT_EQ(Entry(48, c.dayIndex).x, 0) << "day " << c.dayIndex;
    EXPECT_NEAR(Entry(48, c.dayIndex).y, c.altitude, 0.01) << "day " << c.dayIndex;
  }
  for (int q = 1; q <= lastQuarterIndex; ++q) {
    if (pass_.table.sunAltitude[q][1] < missingThreshold || q == 48) continue;
    EXPECT_EQ(Entry(q, 1).x < 0, q < 48) << "mornings lie left, q " << q;
  }
}

TEST_F(RectangularCurvesTest, At10TheFirstDayCurveWrapsAtTheLeftEdgeAtNoon) {
  Compute(10);
  const CurveRecorder curve = DayCurve(1);
  const auto& operations = curve.operations();
  ASSERT_EQ(curve.PieceCount(), 2);
  EXPECT_NEAR(operations.front().point.x, -113.7, 0.05);  // q = 23, the first with sun
  // Noon is the 26th entry with sun, reached by a line; the 27th starts the second piece.
  ASSERT_GT(operations.size(), 27u);
  const CurveOperation& noon = operations[25];
  EXPECT_TRUE(noon.joined);
  EXPECT_EQ(noon.point.x, -180);
  EXPECT_NEAR(noon.point.y, 76.6, 0.05);
  const CurveOperation& afterNoon = operations[26];
  EXPECT_FALSE(afterNoon.joined);
  EXPECT_NEAR(afterNoon.point.x, 165.5, 0.05);
  EXPECT_NEAR(afterNoon.point.y, 76.1, 0.05);
}

TEST_F(RectangularCurvesTest, At10TheNoonHourLineBreaksWhereNoonLeavesTheLeftEdge) {
  Compute(10);
  const CurveRecorder line = HourLine(48);
  ASSERT_EQ(line.operations().size(), 19u);
  for (int d = 1; d <= lastDayIndex; ++d) {
    const CurveOperation& o = line.operations()[d - 1];
    // Days 1 to 7 culminate on the far side of the zenith, at -180; from day 8 at 0.
    EXPECT_EQ(o.point.x, d <= 7 ? -180 : 0) << "day " << d;
    EXPECT_EQ(o.joined, d != 1 && d != 8) << "day " << d;
  }
}

TEST_F(RectangularCurvesTest, At70TheMidnightSunIsBrokenOnceAtTheEdge) {
  Compute(70);
  for (int d : {1, 4}) {
    const CurveRecorder curve = DayCurve(d);
    ASSERT_EQ(curve.operations().size(), 96u) << "day " << d;
    ASSERT_EQ(curve.PieceCount(), 2) << "day " << d;
    const CurveOperation& midnight = curve.operations().back();
    EXPECT_FALSE(midnight.joined) << "day " << d;
    EXPECT_EQ(midnight.point.x, -180) << "day " << d;
  }
  for (int d : {16, 19}) EXPECT_TRUE(DayCurve(d).operations().empty()) << "day " << d;
}

// The rectangular chart of a pass drawn on a blank screen.
class RectangularDiagramTest : public ::testing::Test {
 protected:
  void Draw(const ChartPass& pass) { DrawRectangularDiagram(pass.table, pass.values, screen_); }

  const GraphicsScreen& screen() const { return screen_; }
  bool Lit(int column, int row) const { return screen().PixelAt(column, row) == 1; }
  bool LitAt(double x, double y) const {
    const PixelPosition p = screen().ToPixel(x, y);
    return Lit(p.column, p.row);
  }

  GraphicsScreen screen_;
};

TEST_F(RectangularDiagramTest, AxesStandOnColumns32And607AndRows44And435) {
  Draw(SunlessChartPass(34.5f));
  for (int row = 44; row <= 435; ++row) {
    EXPECT_TRUE(Lit(32, row) && Lit(607, row)) << "row " << row;
  }
  for (int column = 32; column <= 607; ++column) {
    EXPECT_TRUE(Lit(column, 44) && Lit(column, 435)) << "column " << column;
  }
  EXPECT_EQ(screen().ToPixel(0, 0), (PixelPosition{319, 435}));
  int inside = 0;
  for (int row = 45; row < 435; ++row) {
    for (int column = 33; column < 607; ++column) inside += Lit(column, row);
  }
  EXPECT_EQ(inside, 0) << "no grid inside the axes";
}

TEST_F(RectangularDiagramTest, TicksPointOutwardFromAllFourEdges) {
  Draw(SunlessChartPass(34.5f));
  for (int a = -180; a <= 180; a += 30) {
    const bool major = a % 90 == 0;
    EXPECT_TRUE(LitAt(a, -1.5) && LitAt(a, 91.5)) << "azimuth " << a;
    EXPECT_EQ(LitAt(a, -3.5), major) << "azimuth " << a;
    EXPECT_EQ(LitAt(a, 93.5), major) << "azimuth " << a;
    EXPECT_FALSE(LitAt(a, -5) || LitAt(a, 95)) << "azimuth " << a;
    EXPECT_FALSE(LitAt(a + 15, -1.5) || LitAt(a - 15, 91.5)) << "azimuth " << a;
  }
  for (int h = 0; h <= 90; h += 10) {
    const bool major = h % 30 == 0;
    EXPECT_TRUE(LitAt(-185, h) && LitAt(185, h)) << "altitude " << h;
    EXPECT_EQ(LitAt(-190, h), major) << "altitude " << h;
    EXPECT_EQ(LitAt(190, h), major) << "altitude " << h;
    EXPECT_FALSE(LitAt(-194, h) || LitAt(194, h)) << "altitude " << h;
  }
  for (int h = 5; h <= 85; h += 10) {
    EXPECT_FALSE(LitAt(-185, h) || LitAt(185, h)) << "no tick at altitude " << h;
  }
}

// Every drawn point of a curve must lie on the chart: inside the horizon circle of the polar
// chart, inside the axes of the rectangular one.
bool OnPolarChart(ChartPoint p) { return std::hypot(p.x, p.y) <= 90.001; }
bool OnRectangularChart(ChartPoint p) {
  return p.x >= -180 && p.x <= 180 && p.y >= 0 && p.y <= 90.001;
}

TEST(ChartsTest, BothDrawOnTheChartForEveryLatitudeInHundredthsOfADegree) {
  GraphicsScreen screen;
  for (int hundredths = -9000; hundredths <= 9000; ++hundredths) {
    const float latitude = static_cast<float>(hundredths / 100.0);
    const ChartPass pass = ComputeChartPass(latitude);
    ASSERT_NO_THROW({
      DrawOrthographicDiagram(pass.table, pass.values, screen);
      DrawRectangularDiagram(pass.table, pass.values, screen);
    }) << "latitude "
       << latitude;
    CurveRecorder polar, rectangular;
    DrawCurves(pass.table, orthographicCurveStyle, pass.values.radToDeg, polar);
    DrawCurves(pass.table, rectangularCurveStyle, pass.values.radToDeg, rectangular);
    for (const CurveOperation& o : polar.operations()) {
      ASSERT_TRUE(OnPolarChart(o.point)) << "latitude " << latitude << ": " << o;
    }
    for (const CurveOperation& o : rectangular.operations()) {
      ASSERT_TRUE(OnRectangularChart(o.point)) << "latitude " << latitude << ": " << o;
    }
  }
}

}  // namespace
}  // namespace korumba
