#include "charts/rectangular_diagram.h"

#include <cmath>

#include "base/arithmetic.h"

namespace korumba {
namespace {

// The frame spans azimuths -180 to 180 and altitudes 0 to 90; the window leaves room around it
// for the ticks.
constexpr float frameLeft = -180;
constexpr float frameRight = 180;
constexpr float frameBottom = 0;
constexpr float frameTop = 90;
constexpr float windowLeft = -200;
constexpr float windowBottom = -10;
constexpr float windowRight = 200;
constexpr float windowTop = 100;

// A day curve may break only where its azimuth jumps by more than wrapJumpLimit in one quarter
// hour; a new point beyond edgeLimit is taken as having wrapped round a side edge.
constexpr double wrapJumpLimit = 30;
constexpr double edgeLimit = 175;

// A set of ticks, every step degrees, length units long, outward from the frame.
struct Ticks {
  float step;
  float length;
};
constexpr Ticks minorAzimuthTicks{30, 2};
constexpr Ticks majorAzimuthTicks{90, 4};
constexpr Ticks minorAltitudeTicks{10, 6};
constexpr Ticks majorAltitudeTicks{30, 12};

// The bottom edge, then round the frame counterclockwise.
void DrawFrame(GraphicsScreen& screen) {
  screen.DrawLine(frameLeft, frameBottom, frameRight, frameBottom);
  screen.DrawLine(frameRight, frameBottom, frameRight, frameTop);
  screen.DrawLine(frameRight, frameTop, frameLeft, frameTop);
  screen.DrawLine(frameLeft, frameTop, frameLeft, frameBottom);
}

// Ticks below the bottom edge and above the top edge.
void DrawAzimuthTicks(GraphicsScreen& screen, const Ticks& ticks) {
  for (float a = frameLeft; a <= frameRight; a += ticks.step) {
    screen.DrawLine(a, frameBottom, a, frameBottom - ticks.length);
    screen.DrawLine(a, frameTop, a, frameTop + ticks.length);
  }
}

// Ticks left of the left edge and right of the right edge, each drawn towards the frame.
void DrawAltitudeTicks(GraphicsScreen& screen, const Ticks& ticks) {
  for (float h = frameBottom; h <= frameTop; h += ticks.step) {
    screen.DrawLine(frameLeft - ticks.length, h, frameLeft, h);
    screen.DrawLine(frameRight + ticks.length, h, frameRight, h);
  }
}

}  // namespace

ChartPoint RectangularPoint(float altitude, float azimuth, float radToDeg) {
  return {Single(double{radToDeg} * azimuth), Single(double{radToDeg} * altitude)};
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
  DrawFrame(screen);
  DrawAzimuthTicks(screen, minorAzimuthTicks);
  DrawAzimuthTicks(screen, majorAzimuthTicks);
  DrawAltitudeTicks(screen, minorAltitudeTicks);
  DrawAltitudeTicks(screen, majorAltitudeTicks);
  ScreenCanvas canvas(screen);
  DrawCurves(table, rectangularCurveStyle, values.radToDeg, canvas);
}

}  // namespace korumba
