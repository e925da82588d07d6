/*
 * Appends each drawing call to a list instead of drawing, so that a test can compare sequences of
 * operations and print them. The SkyEntry of a call is not kept.
 */
#include "tests/support/curve_recorder.h"

#include <algorithm>

namespace korumba {

void CurveRecorder::PlotPoint(ChartPoint point, SkyEntry) {
  operations_.push_back({point, false, {0, 0}});
}

void CurveRecorder::DrawLine(ChartPoint point, ChartPoint previousPoint, SkyEntry) {
  operations_.push_back({point, true, previousPoint});
}

// A dot begins a piece and lines extend it: dot, line, line, dot, line makes 2.
int CurveRecorder::PieceCount() const {
  return static_cast<int>(std::count_if(operations_.begin(), operations_.end(),
                                        [](const CurveOperation& o) { return !o.joined; }));
}

std::ostream& operator<<(std::ostream& out, const ChartPoint& point) {
  return out << "(" << point.x << ", " << point.y << ")";
}

std::ostream& operator<<(std::ostream& out, const CurveOperation& operation) {
  if (!operation.joined) return out << "PlotPoint" << operation.point;
  return out << "DrawLine" << operation.point << "-" << operation.previousPoint;
}

}  // namespace korumba
