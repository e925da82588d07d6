/*
 * Walks the table of sun positions and turns it into dots and lines on a canvas. A day curve fixes
 * the day and runs through the quarters, an hour line fixes the quarter and runs through the days,
 * and both hand their entries in order to a fresh pen. The pen projects each entry and chooses
 * between dot and line from its last drawn point, so the order of entries decides what is joined.
 */
#include "charts/curve.h"

#include "base/fault.h"

namespace korumba {
namespace {

constexpr int hourLineStep = 4;  // quarter indices 4, 8, ..., 96: the whole hours

// Draws one curve entry by entry, remembering its last drawn point.
class CurvePen {
 public:
  CurvePen(Projection project, BreakTest breaks, float radToDeg, CurveCanvas& canvas)
      : project_(project), breaks_(breaks), radToDeg_(radToDeg), canvas_(canvas) {}

  void Add(float altitude, float azimuth) {
    // Leaves before the state changes, so the next entry with sun is still tested against, and
    // joined to, the last one drawn before the gap.
    if (azimuth < missingThreshold || altitude < missingThreshold) return;
    const ChartPoint point = project_(altitude, azimuth, radToDeg_);
    // hasPrevious_ comes first so that the break test is not run on the initial {0, 0}, which is
    // no point of the curve.
    if (!hasPrevious_ || breaks_(previousPoint_, point)) {
      canvas_.PlotPoint(point, {altitude, azimuth});
    } else {
      canvas_.DrawLine(point, previousPoint_, {altitude, azimuth});
    }
    previousPoint_ = point;
    hasPrevious_ = true;
  }

 private:
  const Projection project_;
  const BreakTest breaks_;
  const float radToDeg_;
  CurveCanvas& canvas_;
  bool hasPrevious_ = false;
  ChartPoint previousPoint_{0, 0};
};

}  // namespace

void ScreenCanvas::PlotPoint(ChartPoint point, SkyEntry) { screen_.PlotPoint(point.x, point.y); }

void ScreenCanvas::DrawLine(ChartPoint point, ChartPoint previousPoint, SkyEntry) {
  screen_.DrawLine(point.x, point.y, previousPoint.x, previousPoint.y);
}

bool NeverBreaks(ChartPoint, ChartPoint) { return false; }

void DrawDayCurve(const SunPathTable& table, int dayIndex, const CurveStyle& style, float radToDeg,
                  CurveCanvas& canvas) {
  if (dayIndex < 1 || dayIndex > lastDayIndex) RaiseFault(subscriptOutOfRange);
  CurvePen pen(style.project, style.breaksDayCurve, radToDeg, canvas);
  for (float q = 1; q <= lastQuarterIndex; q += 1) {
    const int quarterIndex = static_cast<int>(q);
    pen.Add(table.sunAltitude[quarterIndex][dayIndex], table.sunAzimuth[quarterIndex][dayIndex]);
  }
}

void DrawHourLine(const SunPathTable& table, int quarterIndex, const CurveStyle& style,
                  float radToDeg, CurveCanvas& canvas) {
  if (quarterIndex < 1 || quarterIndex > lastQuarterIndex) RaiseFault(subscriptOutOfRange);
  CurvePen pen(style.project, style.breaksHourLine, radToDeg, canvas);
  for (float d = 1; d <= lastDayIndex; d += 1) {
    const int dayIndex = static_cast<int>(d);
    pen.Add(table.sunAltitude[quarterIndex][dayIndex], table.sunAzimuth[quarterIndex][dayIndex]);
  }
}

void DrawCurves(const SunPathTable& table, const CurveStyle& style, float radToDeg,
                CurveCanvas& canvas) {
  // Whole numbers this small are exact in a float, so the counter lands on 19 itself (1 + 6 * 3)
  // and the last day curve is drawn.
  for (float d = firstDayCurve; d <= lastDayIndex; d += dayCurveStep) {
    DrawDayCurve(table, static_cast<int>(d), style, radToDeg, canvas);
  }
  for (float q = hourLineStep; q <= lastQuarterIndex; q += hourLineStep) {
    DrawHourLine(table, static_cast<int>(q), style, radToDeg, canvas);
  }
}

}  // namespace korumba
