#include "labelled_charts/page_curves.h"

#include <utility>

#include "charts/curve.h"

namespace korumba {
namespace {

constexpr int quartersPerHour = 4;

// Records the pieces of a curve as the curve rule draws them, on the page.
class PieceRecorder : public CurveCanvas {
 public:
  explicit PieceRecorder(const ChartGeometry& geometry) : geometry_(geometry) {}
  void PlotPoint(ChartPoint point) override { pieces_.push_back({ToPage(geometry_, point)}); }
  void DrawLine(ChartPoint point, ChartPoint) override {
    pieces_.back().push_back(ToPage(geometry_, point));
  }
  PageCurve TakeCurve() { return std::exchange(pieces_, {}); }

 private:
  const ChartGeometry& geometry_;
  PageCurve pieces_;
};

}  // namespace

std::vector<PageCurve> DayCurvesOnPage(const ChartGeometry& geometry, const SunPathTable& table,
                                       float radToDeg) {
  const CurveStyle style = PrintedCurveStyle(geometry.kind, geometry.facing);
  PieceRecorder recorder(geometry);
  std::vector<PageCurve> curves;
  for (int d = firstDayCurve; d <= lastDayIndex; d += dayCurveStep) {
    DrawDayCurve(table, d, style, radToDeg, recorder);
    curves.push_back(recorder.TakeCurve());
  }
  return curves;
}

std::vector<PageHourLine> SolarHourLinesOnPage(const ChartGeometry& geometry,
                                               const SunPathTable& table, float radToDeg) {
  const CurveStyle style = PrintedCurveStyle(geometry.kind, geometry.facing);
  PieceRecorder recorder(geometry);
  std::vector<PageHourLine> lines;
  for (int q = quartersPerHour; q <= lastQuarterIndex; q += quartersPerHour) {
    DrawHourLine(table, q, style, radToDeg, recorder);
    lines.push_back({q / quartersPerHour, recorder.TakeCurve()});
  }
  return lines;
}

std::vector<const PageCurve*> DayCurvePieces(const PageCurves& curves) {
  std::vector<const PageCurve*> pieces;
  for (const PageCurve& curve : curves.dayCurves) pieces.push_back(&curve);
  return pieces;
}

std::vector<const PageCurve*> HourLinePieces(const PageCurves& curves) {
  std::vector<const PageCurve*> pieces;
  for (const PageHourLine& line : curves.hourLines) pieces.push_back(&line.pieces);
  return pieces;
}

std::vector<const PageCurve*> HourLinePieces(const PageCurves& curves, bool otherOffset) {
  std::vector<const PageCurve*> pieces;
  for (const PageHourLine& line : curves.hourLines) {
    if (line.otherOffset == otherOffset) pieces.push_back(&line.pieces);
  }
  return pieces;
}

}  // namespace korumba
