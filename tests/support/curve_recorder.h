// Records the curves that a chart draws, for tests that look at which steps are joined.
#ifndef KORUMBA_TESTS_SUPPORT_CURVE_RECORDER_H_
#define KORUMBA_TESTS_SUPPORT_CURVE_RECORDER_H_

#include <ostream>
#include <vector>

#include "charts/curve.h"

namespace korumba {

// One drawing operation of a curve: a dot at point, or a line from point back to previousPoint.
struct CurveOperation {
  ChartPoint point;
  bool joined;               // a line back to previousPoint; a dot when false
  ChartPoint previousPoint;  // {0, 0} for a dot
  bool operator==(const CurveOperation&) const = default;
};

// Keeps the operations in the order they were issued.
class CurveRecorder : public CurveCanvas {
 public:
  void PlotPoint(ChartPoint point, SkyEntry entry) override;
  void DrawLine(ChartPoint point, ChartPoint previousPoint, SkyEntry entry) override;

  const std::vector<CurveOperation>& operations() const { return operations_; }
  // The dots among the operations: the pieces the recorded curves fall into.
  int PieceCount() const;

 private:
  std::vector<CurveOperation> operations_;
};

// For readable test failures.
std::ostream& operator<<(std::ostream& out, const ChartPoint& point);
std::ostream& operator<<(std::ostream& out, const CurveOperation& operation);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_CURVE_RECORDER_H_
