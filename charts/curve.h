// The rule by which both charts draw a curve from table entries: the seven day curves and the 24
// hour lines, each drawn entry by entry, every drawn entry joined to the one before unless the
// chart's break test starts a new piece there.
#ifndef KORUMBA_CHARTS_CURVE_H_
#define KORUMBA_CHARTS_CURVE_H_

#include "display/graphics_screen.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// A point of a chart in world coordinates, held as singles.
struct ChartPoint {
  float x;
  float y;
  bool operator==(const ChartPoint&) const = default;
};

// A table value below this counts as missing: the entry has no sun and is not drawn.
constexpr float missingThreshold = -8;

// Whether the entry of quarterIndex on dayIndex has sun: neither of its values is missing.
inline bool HasSun(const SunPathTable& table, int quarterIndex, int dayIndex) {
  return table.sunAltitude[quarterIndex][dayIndex] >= missingThreshold &&
         table.sunAzimuth[quarterIndex][dayIndex] >= missingThreshold;
}

// The charts draw the curves of seven days: day index 1, 4, ..., 19.
constexpr int firstDayCurve = 1;
constexpr int dayCurveStep = 3;

// The table entry that a point of a curve is drawn for: the sun's altitude and azimuth in
// radians, as the table holds them.
struct SkyEntry {
  float altitude;
  float azimuth;
};

// Where the curves go: the graphics screen in the program, or a page that places each entry by
// its own projection. Abstract so that tests can record which steps of a curve are joined.
class CurveCanvas {
 public:
  virtual ~CurveCanvas() = default;
  // A dot that starts a piece of a curve, at the point of entry.
  virtual void PlotPoint(ChartPoint point, SkyEntry entry) = 0;
  // A line from the point of a new entry back to the last drawn point of the same piece.
  virtual void DrawLine(ChartPoint point, ChartPoint previousPoint, SkyEntry entry) = 0;
};

// Draws curves on a graphics screen, in the screen's world coordinates. Does not own the screen.
class ScreenCanvas : public CurveCanvas {
 public:
  explicit ScreenCanvas(GraphicsScreen& screen) : screen_(screen) {}
  void PlotPoint(ChartPoint point, SkyEntry entry) override;
  void DrawLine(ChartPoint point, ChartPoint previousPoint, SkyEntry entry) override;

 private:
  GraphicsScreen& screen_;
};

// Where an entry with altitude and azimuth in radians goes on a chart.
using Projection = ChartPoint (*)(float altitude, float azimuth, float radToDeg);

// Whether the step from the last drawn point of a curve to a new one starts a new piece.
using BreakTest = bool (*)(ChartPoint previousPoint, ChartPoint point);

// A chart's way of drawing its curves: where an entry goes, and the break tests of its day
// curves and of its hour lines.
struct CurveStyle {
  Projection project;
  BreakTest breaksDayCurve;
  BreakTest breaksHourLine;
};

// Joins every step: the break test of a chart whose curves never break.
bool NeverBreaks(ChartPoint previousPoint, ChartPoint point);

// Draws the curve of day dayIndex (1 to 19): the entries of quarterIndex 1 to 96 in order. An entry
// whose azimuth or altitude is below missingThreshold is skipped and does not break the curve;
// the first drawn entry is a dot, every later one a line back to the one before, or a dot again
// where style.breaksDayCurve holds. Fault 9 for a day index out of range; otherwise faults only as
// style.project does.
void DrawDayCurve(const SunPathTable& table, int dayIndex, const CurveStyle& style, float radToDeg,
                  CurveCanvas& canvas);

// Draws the hour line of quarterIndex (4, 8, ..., 96 for the hours 1 to 24): the entries of
// dayIndex 1 to 19 in order, by the rule of DrawDayCurve with style.breaksHourLine. Faults 9 for
// a quarter index out of range.
void DrawHourLine(const SunPathTable& table, int quarterIndex, const CurveStyle& style,
                  float radToDeg, CurveCanvas& canvas);

// Draws the seven day curves of day index 1, 4, ..., 19 in day order, then the 24 hour lines in
// hour order, none joined to the one before.
void DrawCurves(const SunPathTable& table, const CurveStyle& style, float radToDeg,
                CurveCanvas& canvas);

}  // namespace korumba

#endif  // KORUMBA_CHARTS_CURVE_H_
