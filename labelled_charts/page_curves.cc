#include "labelled_charts/page_curves.h"

#include <utility>

#include "charts/curve.h"

namespace korumba {
namespace {

constexpr int quartersPerHour = 4;

// Records the pieces of a curve as the curve rule breaks it, each entry where the chart puts
// it (EntryToPage): the rule's own points are singles, which only its break tests look at.
class PieceRecorder : public CurveCanvas {
 public:
  PieceRecorder(const ChartGeometry& geometry, float radToDeg)
      : geometry_(geometry), radToDeg_(radToDeg) {}
  void PlotPoint(ChartPoint, SkyEntry entry) override { pieces_.push_back({PageOf(entry)}); }
  void DrawLine(ChartPoint, ChartPoint, SkyEntry entry) override {
    pieces_.back().push_back(PageOf(entry));
  }
  PageCurve TakeCurve() { return std::exchange(pieces_, {}); }

 private:
  PagePoint PageOf(SkyEntry entry) const {
    return EntryToPage(geometry_, entry.altitude, entry.azimuth, radToDeg_);
  }

  const ChartGeometry& geometry_;
  const float radToDeg_;
  PageCurve pieces_;
};

}  // namespace

std::vector<PageCurve> DayCurvesOnPage(const ChartGeometry& geometry, const SunPathTable& table,
                                       float radToDeg) {
  const CurveStyle style = PrintedCurveStyle(geometry.kind, geometry.facing);
  PieceRecorder recorder(geometry, radToDeg);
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
  PieceRecorder recorder(geometry, radToDeg);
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
