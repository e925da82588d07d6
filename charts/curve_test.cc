/*
 * Checks which steps of a curve are joined, broken or skipped by recording the canvas calls rather
 * than looking at pixels. The fixture starts from a table without sun; a test puts in the few
 * entries it needs, draws a curve into a recorder and compares the operations, in order, with the
 * expected dots and lines. One last test draws on a real screen and counts the lit pixels.
 */
#include "charts/curve.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/chart_pass.h"
#include "tests/support/curve_recorder.h"
#include "tests/support/fault_number.h"

namespace korumba {
namespace {

// Puts an entry at (azimuth, altitude), in whatever units the table holds.
ChartPoint Plain(float altitude, float azimuth, float) { return {azimuth, altitude}; }
// Breaks where the curve crosses to negative x.
bool BreaksToNegative(ChartPoint previousPoint, ChartPoint point) {
  // Zero belongs to the positive side: 0 to -1 breaks, while -1 to -2 and -1 to 1 do not.
  return previousPoint.x >= 0 && point.x < 0;
}
bool AlwaysBreaks(ChartPoint, ChartPoint) { return true; }

// A dot joins nothing, so {0, 0} merely fills the place of the previous point.
CurveOperation Dot(ChartPoint point) { return {point, false, {0, 0}}; }
CurveOperation Line(ChartPoint point, ChartPoint previousPoint) {
  return {point, true, previousPoint};
}

// A table without sun, into which a test puts the few entries it needs.
class CurveTest : public ::testing::Test {
 protected:
  CurveTest() : table_(SunlessChartPass(0).table) {}

  void Put(int quarterIndex, int dayIndex, float altitude, float azimuth) {
    table_.sunAltitude[quarterIndex][dayIndex] = altitude;
    table_.sunAzimuth[quarterIndex][dayIndex] = azimuth;
  }

  // Each call records into a new recorder, so curves drawn in one test do not mix. The factor 1
  // has no effect, as Plain ignores it.
  std::vector<CurveOperation> DayCurve(int dayIndex, const CurveStyle& style) {
    CurveRecorder recorder;
    DrawDayCurve(table_, dayIndex, style, 1, recorder);
    return recorder.operations();
  }

  std::vector<CurveOperation> HourLine(int quarterIndex, const CurveStyle& style) {
    CurveRecorder recorder;
    DrawHourLine(table_, quarterIndex, style, 1, recorder);
    return recorder.operations();
  }

  SunPathTable table_;
  const CurveStyle joined_{Plain, NeverBreaks, NeverBreaks};
};

TEST_F(CurveTest, FirstEntryIsADotAndEveryLaterOneALineBackToTheOneBefore) {
  // Put takes the altitude first, but Plain makes the azimuth x, so the entry (1, 10) comes back
  // as the point {10, 1}.
  Put(30, 4, 1, 10);
  Put(31, 4, 2, 20);
  Put(32, 4, 3, 30);
  EXPECT_EQ(DayCurve(4, joined_),
            (std::vector{Dot({10, 1}), Line({20, 2}, {10, 1}), Line({30, 3}, {20, 2})}));
}

TEST_F(CurveTest, SkippedEntriesDoNotBreakTheCurve) {
  Put(10, 1, 1, 10);
  Put(11, 1, -8.5f, 11);  // altitude missing
  Put(12, 1, 12, -8.5f);  // azimuth missing
  Put(13, 1, 2, 20);
  EXPECT_EQ(DayCurve(1, joined_), (std::vector{Dot({10, 1}), Line({20, 2}, {10, 1})}));
}

TEST_F(CurveTest, OnlyValuesBelowMinusEightAreMissing) {
  struct Case {
    float altitude;
    float azimuth;
    bool drawn;
  };
  const Case cases[] = {
      {-8, 0, true},       {0, -8, true},       {-8, -8, true},
      {-8.001f, 0, false}, {0, -8.001f, false}, {belowHorizon, belowHorizon, false},
      {-7.999f, 5, true},  {-100, 100, false},  {100, -100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "altitude " << c.altitude << ", azimuth " << c.azimuth);
    // Each case overwrites the same entry, the only one on day 7, so the result is one dot or
    // nothing.
    Put(40, 7, c.altitude, c.azimuth);
    const auto operations = DayCurve(7, joined_);
    if (c.drawn) {
      EXPECT_EQ(operations, std::vector{Dot({c.azimuth, c.altitude})});
    } else {
      EXPECT_TRUE(operations.empty());
    }
  }
}

TEST_F(CurveTest, BreakStartsAPieceThatGoesOnFromItsDot) {
  Put(20, 10, 1, 2);
  Put(21, 10, 2, 1);
  Put(22, 10, belowHorizon, belowHorizon);
  Put(23, 10, 3, -1);  // tested against the last drawn entry, across the gap
  Put(24, 10, 4, -2);
  // Quarter 23 is compared with quarter 21, the last one drawn: x goes from 1 to -1, which breaks
  // and gives a dot. Quarter 24 goes from -1 to -2, which does not, so its line runs back to that
  // dot.
  const CurveStyle style{Plain, BreaksToNegative, NeverBreaks};
  EXPECT_EQ(DayCurve(10, style),
            (std::vector{Dot({2, 1}), Line({1, 2}, {2, 1}), Dot({-1, 3}), Line({-2, 4}, {-1, 3})}));
}

TEST_F(CurveTest, DayCurvesAndHourLinesUseTheirOwnBreakTests) {
  for (int d = 1; d <= 3; ++d) Put(48, d, d, d);
  for (int q = 45; q <= 47; ++q) Put(q, 1, q, q);
  const CurveStyle hourLinesBroken{Plain, NeverBreaks, AlwaysBreaks};
  const CurveStyle dayCurvesBroken{Plain, AlwaysBreaks, NeverBreaks};
  EXPECT_EQ(HourLine(48, hourLinesBroken), (std::vector{Dot({1, 1}), Dot({2, 2}), Dot({3, 3})}));
  EXPECT_EQ(HourLine(48, dayCurvesBroken),
            (std::vector{Dot({1, 1}), Line({2, 2}, {1, 1}), Line({3, 3}, {2, 2})}));
  EXPECT_EQ(DayCurve(1, dayCurvesBroken),
            (std::vector{Dot({45, 45}), Dot({46, 46}), Dot({47, 47}), Dot({1, 1})}));
  EXPECT_EQ(DayCurve(1, hourLinesBroken),
            (std::vector{Dot({45, 45}), Line({46, 46}, {45, 45}), Line({47, 47}, {46, 46}),
                         Line({1, 1}, {47, 47})}));
}

TEST_F(CurveTest, CurvesComeInDayThenHourOrderAndNoneIsJoinedToTheOneBefore) {
  Put(11, 1, 1, 11);
  Put(12, 1, 2, 12);
  // Day 4 has no sun at all; day 7 one entry, which is also the only one of hour 5.
  Put(20, 7, 3, 20);
  // Day 2 is not among the seven day curves but is on the hour line of hour 3.
  Put(12, 2, 4, 12);
  // The entry of quarter 20 on day 7 is expected twice, once on its day curve and once on its hour
  // line. Quarter 11 is not a multiple of 4, so its entry appears on the day curve alone.
  CurveRecorder recorder;
  DrawCurves(table_, joined_, 1, recorder);
  EXPECT_EQ(recorder.operations(),
            (std::vector{Dot({11, 1}), Line({12, 2}, {11, 1}),  // day 1
                         Dot({20, 3}),                          // day 7
                         Dot({12, 2}), Line({12, 4}, {12, 2}),  // hour 3: days 1 and 2
                         Dot({20, 3})}));                       // hour 5: day 7
}

TEST_F(CurveTest, CurvesReadEveryQuarterAndEveryDayFromOne) {
  // Each azimuth is the entry's own index, so the x of the first and last points shows where the
  // walk began and ended.
  for (int q = 1; q <= lastQuarterIndex; ++q) Put(q, 19, 0, q);
  const auto day = DayCurve(19, joined_);
  ASSERT_EQ(day.size(), 96u);
  EXPECT_EQ(day.front().point, (ChartPoint{1, 0}));
  EXPECT_EQ(day.back().point, (ChartPoint{96, 0}));
  // This changes quarter 96 of day 19 from 96 to 19, so the day curve has to be drawn before it.
  for (int d = 1; d <= lastDayIndex; ++d) Put(96, d, 0, d);
  const auto hour = HourLine(96, joined_);
  ASSERT_EQ(hour.size(), 19u);
  EXPECT_EQ(hour.front().point, (ChartPoint{1, 0}));
  EXPECT_EQ(hour.back().point, (ChartPoint{19, 0}));
}

TEST_F(CurveTest, IndexOutsideTheTableIsFault9) {
  CurveRecorder recorder;
  EXPECT_EQ(FaultNumber([&] { DrawDayCurve(table_, 0, joined_, 1, recorder); }), 9);
  EXPECT_EQ(FaultNumber([&] { DrawDayCurve(table_, 20, joined_, 1, recorder); }), 9);
  EXPECT_EQ(FaultNumber([&] { DrawHourLine(table_, 0, joined_, 1, recorder); }), 9);
  EXPECT_EQ(FaultNumber([&] { DrawHourLine(table_, 97, joined_, 1, recorder); }), 9);
  // The highest valid index must pass, which pins the limit between 96 and 97.
  EXPECT_EQ(FaultNumber([&] { DrawHourLine(table_, 96, joined_, 1, recorder); }), 0);
}

TEST(ScreenCanvasTest, DrawsDotsAndLinesInWorldCoordinates) {
  GraphicsScreen screen;
  screen.SetWorldWindow(0, 0, 639, 479);
  ScreenCanvas canvas(screen);
  // The sky entries can be {0, 0} because ScreenCanvas draws from the points alone.
  canvas.PlotPoint({5, 474}, {0, 0});
  canvas.DrawLine({12, 10}, {10, 10}, {0, 0});
  const PixelPosition dot = screen.ToPixel(5, 474);
  EXPECT_EQ(screen.PixelAt(dot.column, dot.row), 1);
  for (int x = 10; x <= 12; ++x) {
    const PixelPosition p = screen.ToPixel(x, 10);
    EXPECT_EQ(screen.PixelAt(p.column, p.row), 1) << "x " << x;
  }
  // Three pixels for the line from x 12 back to 10 and one for the dot make 4; summing the whole
  // screen also catches a stray pixel elsewhere.
  int lit = 0;
  for (std::uint8_t pixel : screen.pixels()) lit += pixel;
  EXPECT_EQ(lit, 4);
}

}  // namespace
}  // namespace korumba
