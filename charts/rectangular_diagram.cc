#include "charts/rectangular_diagram.h"

#include <cmath>

#include "base/arithmetic.h"

namespace korumba {
namespace {

// The axes span azimuths -180 to 180 and altitudes 0 to 90; the window leaves room around it
// for the ticks.
constexpr float axesLeft = -180;
constexpr float axesRight = 180;
constexpr float axesBottom = 0;
constexpr float axesTop = 90;
constexpr float windowLeft = -200;
constexpr float windowBottom = -10;
constexpr float windowRight = 200;
constexpr float windowTop = 100;

// A day curve may break only where its azimuth jumps by more than wrapJumpLimit in one quarter
// hour; a new point beyond edgeLimit is taken as having wrapped round a side edge.
constexpr double wrapJumpLimit = 30;
constexpr double edgeLimit = 175;

// A set of ticks, every step degrees, length units long, outward from the axes.
struct Ticks {
  float step;
  float length;
};
constexpr Ticks minorAzimuthTicks{30, 2};
constexpr Ticks majorAzimuthTicks{90, 4};
constexpr Ticks minorAltitudeTicks{10, 6};
constexpr Ticks majorAltitudeTicks{30, 12};

// The bottom edge, then round the axes counterclockwise.
void DrawAxes(GraphicsScreen& screen) {
  screen.DrawLine(axesLeft, axesBottom, axesRight, axesBottom);
  screen.DrawLine(axesRight, axesBottom, axesRight, axesTop);
  screen.DrawLine(axesRight, axesTop, axesLeft, axesTop);
  screen.DrawLine(axesLeft, axesTop, axesLeft, axesBottom);
}

// Ticks below the bottom edge and above the top edge.
void DrawAzimuthTicks(GraphicsScreen& screen, const Ticks& ticks) {
  for (float a = axesLeft; a <= axesRight; a += ticks.step) {
    screen.DrawLine(a, axesBottom, a, axesBottom - ticks.length);
    screen.DrawLine(a, axesTop, a, axesTop + ticks.length);
  }
}

// Ticks left of the left edge and right of the right edge, each drawn towards the axes.
void DrawAltitudeTicks(GraphicsScreen& screen, const Ticks& ticks) {
  for (float h = axesBottom; h <= axesTop; h += ticks.step) {
    screen.DrawLine(axesLeft - ticks.length, h, axesLeft, h);
    screen.DrawLine(axesRight + ticks.length, h, axesRight, h);
  }
}

}  // namespace

ChartPoint RectangularPoint(float altitude, float azimuth, float radToDeg) {
  return {RoundToSingle(double{radToDeg} * double{azimuth}),
          RoundToSingle(double{radToDeg} * double{altitude})};
}

bool BreaksDayCurve(ChartPoint previousPoint, ChartPoint point) {
  const double xp = previousPoint.x;
  const double x = point.x;
  return std::fabs(x - xp) > wrapJumpLimit && (xp * x <= 0 || std::fabs(x) > edgeLimit);
}

bool BreaksHourLine(ChartPoint previousPoint, ChartPoint point) {
  const double xp = previousPoint.x;
  const double x = point.x;
  return xp * x <= 0 && xp + x != 0;
}

void DrawRectangularDiagram(const SunPathTable& table, const PassValues& values,
                            GraphicsScreen& screen) {
  screen.SetWorldWindow(windowLeft, windowBottom, windowRight, windowTop);
  DrawAxes(screen);
  DrawAzimuthTicks(screen, minorAzimuthTicks);
  DrawAzimuthTicks(screen, majorAzimuthTicks);
  DrawAltitudeTicks(screen, minorAltitudeTicks);
  DrawAltitudeTicks(screen, majorAltitudeTicks);
  ScreenCanvas canvas(screen);
  DrawCurves(table, rectangularCurveStyle, values.radToDeg, canvas);
}

}  // namespace korumba
