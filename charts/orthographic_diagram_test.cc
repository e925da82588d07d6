/*
 * Checks the polar chart at three levels. OrthographicPoint is first compared with points worked
 * out by hand; then whole passes are computed for chosen latitudes and their curves recorded as
 * dots and lines; last, the full diagram is drawn on a screen and its pixels are inspected. The
 * diagram tests use passes without sun, so that what is lit belongs to the axes and ticks. In the
 * curve tests Compute must run first, since the other helpers read the pass it stores.
 */
#include "charts/orthographic_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tests/support/chart_pass.h"
#include "tests/support/curve_recorder.h"

namespace korumba {
namespace {

// Matches piValue below: 180 / 3.141592 is about 57.29579, so angles built from piValue come out
// as whole degrees within rounding.
constexpr float radToDeg = 57.2957916f;
constexpr float piValue = 3.141592f;

TEST(OrthographicPointTest, DistanceFromTheCentreIsTheZenithDistanceInDegrees) {
  struct Case {
    float altitude;
    float azimuth;
    ChartPoint expected;
  };
  const float degree = piValue / 180;
  // For altitude 30 and azimuth -45 degrees the zenith distance is 60 and the plot angle 45 - 90 =
  // -45, giving 60 * cos(-45) = 42.4264 and the same negative for y. Azimuth 180 gives -270, which
  // is below -180 and is turned to 90, the angle that azimuth -180 gives directly.
  const Case cases[] = {
      {0, 0, {0, -90}},                                    // the reference direction straight below
      {0, -piValue / 2, {90, 0}},                          // east to the right
      {0, piValue / 2, {-90, 0}},                          // west to the left
      {0, -piValue, {0, 90}},                              // opposite the reference straight above
      {0, piValue, {0, 90}},                               //   from either side
      {30 * degree, -piValue / 4, {42.4264f, -42.4264f}},  // 60 from the centre: linear
      {60 * degree, 3 * piValue / 4, {-21.2132f, 21.2132f}},
      {-5 * degree, 0, {0, -95}},  // below the horizon: outside the circle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "altitude " << c.altitude << ", azimuth " << c.azimuth);
    const ChartPoint p = OrthographicPoint(c.altitude, c.azimuth, radToDeg);
    EXPECT_NEAR(p.x, c.expected.x, 2e-3);
    EXPECT_NEAR(p.y, c.expected.y, 2e-3);
  }
}

// The radius is zero up to rounding here, so the plot angle cannot move the point.
TEST(OrthographicPointTest, SunAtTheZenithIsOnTheCentreWhateverItsAzimuth) {
  for (float azimuth : {0.0f, -piValue, piValue, -piValue / 2, 1.0f, -2.5f, 2.9f}) {
    const ChartPoint p = OrthographicPoint(piValue / 2, azimuth, radToDeg);
    EXPECT_NEAR(p.x, 0, 1e-4) << "azimuth " << azimuth;
    EXPECT_NEAR(p.y, 0, 1e-4) << "azimuth " << azimuth;
  }
}

// The curves of one pass as the polar chart draws them.
class OrthographicCurvesTest : public ::testing::Test {
 protected:
  void Compute(float latitude) { pass_ = ComputeChartPass(latitude); }

  std::vector<CurveOperation> DayCurve(int dayIndex) const {
    CurveRecorder recorder;
    DrawDayCurve(pass_.table, dayIndex, orthographicCurveStyle, pass_.values.radToDeg, recorder);
    return recorder.operations();
  }

  // Returns the recorder itself and not just its operations, because the callers also need
  // PieceCount. Hour 12 becomes quarter index 48.
  CurveRecorder HourLine(int hour) const {
    CurveRecorder recorder;
    DrawHourLine(pass_.table, 4 * hour, orthographicCurveStyle, pass_.values.radToDeg, recorder);
    return recorder;
  }

  // Projects an entry directly, without the missing-value check of the drawing code, so it is
  // meaningful just for entries that have sun.
  ChartPoint Entry(int quarterIndex, int dayIndex) const {
    return OrthographicPoint(pass_.table.sunAltitude[quarterIndex][dayIndex],
                             pass_.table.sunAzimuth[quarterIndex][dayIndex], pass_.values.radToDeg);
  }

  bool HasSun(int quarterIndex, int dayIndex) const {
    return pass_.table.sunAltitude[quarterIndex][dayIndex] >= missingThreshold;
  }

  ChartPass pass_;
};

TEST_F(OrthographicCurvesTest, At34AndAHalfNoonPointsLieStraightBelowTheCentre) {
  Compute(34.5f);
  for (int d = 1; d <= lastDayIndex; d += 3) {
    const ChartPoint noon = Entry(48, d);
    EXPECT_NEAR(noon.x, 0, 1e-4) << "day " << d;
    EXPECT_LT(noon.y, 0) << "day " << d;
  }
  // The noon zenith distance is the latitude less the sun's declination: 34.5 - 23.44 = 11.06 on
  // day 1 and 34.5 + 23.44 = 57.94 on day 19.
  EXPECT_NEAR(Entry(48, 1).y, -11.06, 0.01);
  EXPECT_NEAR(Entry(48, 19).y, -57.94, 0.01);
}

TEST_F(OrthographicCurvesTest, At34AndAHalfMorningsLieRightOfTheVerticalAfternoonsLeft) {
  Compute(34.5f);
  EXPECT_NEAR(Entry(32, 1).x, 52.69, 0.01);
  EXPECT_NEAR(Entry(32, 1).y, 4.51, 0.01);
  for (int d = 1; d <= lastDayIndex; ++d) {
    for (int q = 1; q <= lastQuarterIndex; ++q) {
      // Noon is left out because its x is zero up to rounding and may have either sign.
      if (!HasSun(q, d) || q == 48) continue;
      EXPECT_EQ(Entry(q, d).x > 0, q < 48) << "q " << q << ", day " << d;
    }
  }
}

TEST_F(OrthographicCurvesTest, At34AndAHalfHourLinesRunFrom5To19AndAreJoinedAllTheWay) {
  Compute(34.5f);
  for (int hour = 1; hour <= 24; ++hour) {
    const CurveRecorder line = HourLine(hour);
    if (hour <= 4 || hour >= 20) {
      EXPECT_TRUE(line.operations().empty()) << "hour " << hour;
    } else {
      EXPECT_EQ(line.PieceCount(), 1) << "hour " << hour;
    }
  }
  for (int hour : {5, 19}) {
    const CurveRecorder line = HourLine(hour);
    ASSERT_EQ(line.operations().size(), 3u) << "hour " << hour;
    EXPECT_EQ(line.operations()[0].point, Entry(4 * hour, 1));
    // Exact equality is possible because Entry puts the same table values through the same
    // projection as the drawing. Three operations that end on day 3 mean that the later days have
    // no sun at this hour.
    EXPECT_EQ(line.operations()[2], (CurveOperation{Entry(4 * hour, 3), true, Entry(4 * hour, 2)}));
  }
}

TEST_F(OrthographicCurvesTest, At34AndAHalfEveryDayCurveIsOnePiece) {
  Compute(34.5f);
  for (int d = 1; d <= lastDayIndex; d += 3) {
    const auto curve = DayCurve(d);
    ASSERT_FALSE(curve.empty());
    EXPECT_FALSE(curve.front().joined);
    for (size_t i = 1; i < curve.size(); ++i) {
      // The point is compared with itself, so what this really checks is that the step is joined
      // and runs back to the point just before it.
      EXPECT_EQ(curve[i], (CurveOperation{curve[i].point, true, curve[i - 1].point}))
          << "day " << d << ", step " << i;
    }
  }
}

TEST_F(OrthographicCurvesTest, At10TheNoonHourLinePassesThroughTheCentre) {
  Compute(10);
  const CurveRecorder line = HourLine(12);
  const auto& operations = line.operations();
  ASSERT_EQ(operations.size(), 19u);
  EXPECT_EQ(line.PieceCount(), 1);
  EXPECT_NEAR(operations.front().point.x, 0, 1e-4);
  // Above the centre, since on day 1 the noon sun stands beyond the zenith: 23.44 - 10 = 13.44. On
  // day 19 it is below the centre by 10 + 23.44 = 33.44.
  EXPECT_NEAR(operations.front().point.y, 13.44, 0.01);
  for (int d : {7, 8}) {
    // Day d is at position d - 1 because the size check above has shown that none of the 19 days
    // was skipped.
    EXPECT_NEAR(operations[d - 1].point.x, 0, 1e-4) << "day " << d;
    EXPECT_NEAR(operations[d - 1].point.y, 0, 1e-4) << "day " << d;
  }
  EXPECT_NEAR(operations.back().point.x, 0, 1e-4);
  EXPECT_NEAR(operations.back().point.y, -33.44, 0.01);
}

// How many times a curve, closed from its last point back to its first, winds round the centre.
double TurnsRoundCentre(const std::vector<CurveOperation>& curve) {
  double turn = 0;
  for (size_t i = 0; i < curve.size(); ++i) {
    const ChartPoint a = curve[i].point;
    const ChartPoint b = curve[(i + 1) % curve.size()].point;
    // The arctangent of cross product over dot product is the signed angle from a to b, at most
    // half a turn: from (1, 0) to (0, 1) it is +90 degrees. Over a closed curve that avoids the
    // centre these angles add up to a whole number of turns.
    turn +=
        std::atan2(double{a.x} * b.y - double{a.y} * b.x, double{a.x} * b.x + double{a.y} * b.y);
  }
  return turn / (2 * std::numbers::pi);
}

TEST_F(OrthographicCurvesTest, At70TheMidnightSunRunsAllRoundAndPolarNightDrawsNothing) {
  Compute(70);
  for (int d : {1, 4}) {
    const auto curve = DayCurve(d);
    ASSERT_EQ(curve.size(), 96u) << "day " << d;
    // The single unjoined operation is the opening dot, so the curve is one piece all day.
    EXPECT_EQ(std::count_if(curve.begin(), curve.end(), [](auto& o) { return !o.joined; }), 1);
    // The absolute value leaves the direction of travel open; only one full turn is required.
    EXPECT_NEAR(std::fabs(TurnsRoundCentre(curve)), 1, 1e-9) << "day " << d;
    // The radius is the zenith distance, so at most 90 means the sun stays on or above the
    // horizon; the extra 0.001 allows for rounding.
    for (const CurveOperation& o : curve) EXPECT_LE(std::hypot(o.point.x, o.point.y), 90.001);
  }
  for (int d : {16, 19}) EXPECT_TRUE(DayCurve(d).empty()) << "day " << d;
}

// The polar chart of a pass drawn on a blank screen, with pixels looked up in world coordinates.
class OrthographicDiagramTest : public ::testing::Test {
 protected:
  void Draw(const ChartPass& pass) { DrawOrthographicDiagram(pass.table, pass.values, screen_); }

  const GraphicsScreen& screen() const { return screen_; }
  bool Lit(double x, double y) const {
    const PixelPosition p = screen().ToPixel(x, y);
    return screen().PixelAt(p.column, p.row) == 1;
  }
  // The lit pixels between two radii, as angles in degrees from 0 to 360 from the positive x axis.
  std::vector<double> LitAnglesBetween(double inner, double outer) const {
    std::vector<double> angles;
    for (int row = 0; row < screenHeight; ++row) {
      for (int column = 0; column < screenWidth; ++column) {
        if (screen().PixelAt(column, row) == 0) continue;
        // Undoes the mapping of the chart's window, 280 units over columns 0 to 639 and 210 over
        // rows 0 to 479, with rows counted downwards: column 639 gives x 140 and row 0 gives y
        // 105. These numbers must change along with the window.
        const double x = column / (639.0 / 280) - 140;
        const double y = (479 - row) / (479.0 / 210) - 105;
        const double r = std::hypot(x, y);
        if (r < inner || r > outer) continue;
        const double angle = std::atan2(y, x) * 180 / std::numbers::pi;
        angles.push_back(angle < 0 ? angle + 360 : angle);
      }
    }
    return angles;
  }

  GraphicsScreen screen_;
};

TEST_F(OrthographicDiagramTest, WorldWindowPutsTheZenithAtTheCentre) {
  Draw(SunlessChartPass(34.5f));
  // The exact centre falls halfway between pixels, at column 319.5 and row 239.5; the expected
  // pixel is the one to the right and above.
  EXPECT_EQ(screen().ToPixel(0, 0), (PixelPosition{320, 239}));
  EXPECT_EQ(screen().ToPixel(140, -105), (PixelPosition{639, 479}));
}

TEST_F(OrthographicDiagramTest, AxesAreHorizonZenithAndAltitudeScaleWithTicks) {
  Draw(SunlessChartPass(34.5f));
  EXPECT_TRUE(Lit(0, 0));
  for (int row = 34; row <= 239; ++row) EXPECT_EQ(screen().PixelAt(320, row), 1) << "row " << row;
  // The horizon's leftmost, rightmost, top and bottom pixels, each 205 pixels from the centre
  // pixel: 90 units * 639 / 280 is about 205.4.
  for (PixelPosition p : {PixelPosition{115, 239}, {525, 239}, {320, 34}, {320, 444}}) {
    EXPECT_EQ(screen().PixelAt(p.column, p.row), 1) << p.column << ", " << p.row;
  }
  for (int t = 0; t <= 80; t += 10) {
    EXPECT_TRUE(Lit(-2, t) && Lit(2, t)) << "tick " << t;
    EXPECT_FALSE(Lit(-3, t) || Lit(3, t)) << "tick " << t;
  }
  EXPECT_FALSE(Lit(2, 85));
}

TEST_F(OrthographicDiagramTest, AzimuthTicksRunOutwardEvery10And30Degrees) {
  Draw(SunlessChartPass(34.5f));
  struct Case {
    double inner, outer;  // a band of radii
    int every;            // degrees between the ticks in it
  };
  // The short ticks end at 90 * 1.05 = 94.5 and the long ones at 90 * 1.1 = 99. The first band
  // therefore cuts both sets and shows a tick every 10 degrees, while the second meets only the
  // long ones. Both bands start far enough out to miss the horizon circle.
  for (const Case& c : {Case{91.5, 94, 10}, Case{95.5, 98.5, 30}}) {
    std::vector<int> ticks(360 / c.every, 0);
    for (double angle : LitAnglesBetween(c.inner, c.outer)) {
      const double nearest = std::round(angle / c.every) * c.every;
      ASSERT_NEAR(angle, nearest, 1) << "radius " << c.inner << " to " << c.outer;
      // The remainder folds the two ends of the circle together: a pixel at 359.8 degrees rounds
      // to 360, which is tick 36 of 36 and counts for tick 0.
      ++ticks[static_cast<int>(nearest / c.every) % ticks.size()];
    }
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_GT(ticks[i], 0) << "no tick at " << i * c.every << " degrees";
    }
  }
  // The corners of the window are 175 units from the centre, so this covers the rest of the screen
  // outside the ticks.
  EXPECT_TRUE(LitAnglesBetween(100, 200).empty());
}

}  // namespace
}  // namespace korumba
