#include "charts/orthographic_diagram.h"

#include <cmath>

#include "base/arithmetic.h"

namespace korumba {
namespace {

constexpr float chartRadius = 90;   // the horizon circle, in world units
constexpr float windowScale = 100;  // half the window's height, before the factor below
// The window is 1.4 by 1.05 times windowScale either side of the zenith: the screen's 4:3.
constexpr double windowHalfWidth = 1.4;
constexpr double windowHalfHeight = 1.05;
constexpr float altitudeTickHalfWidth = 2;
constexpr float lastAltitudeTick = 80;  // zenith distance: no tick on the horizon itself
constexpr float altitudeTickStep = 10;

// One azimuth tick set: the loop counts in radians, so its limit lies one degree past the last
// tick to stay clear of the rounding of the counter; no second tick falls on 360 degrees.
struct AzimuthTicks {
  double limitDegrees;
  double stepDegrees;
  double lengthFactor;  // where the tick ends, as a multiple of its point on the horizon
};
constexpr AzimuthTicks minorTicks{351, 10, 1.05};
constexpr AzimuthTicks majorTicks{331, 30, 1.1};

// Ticks across the altitude scale at zenith distances 0 to 80.
void DrawAltitudeTicks(GraphicsScreen& screen) {
  for (float t = 0; t <= lastAltitudeTick; t += altitudeTickStep) {
    const float y = RoundToSingle(double{chartRadius} / 90.0 * double{t});
    screen.DrawLine(-altitudeTickHalfWidth, y, altitudeTickHalfWidth, y);
  }
}

// Ticks running outward from the horizon, angle a counterclockwise from the positive x axis.
void DrawAzimuthTicks(GraphicsScreen& screen, const AzimuthTicks& ticks, float radToDeg) {
  const float limit = RoundToSingle(Divide(ticks.limitDegrees, radToDeg));
  const float step = RoundToSingle(Divide(ticks.stepDegrees, radToDeg));
  for (float a = 0; a <= limit; a = RoundToSingle(double{a} + double{step})) {
    const float x = RoundToSingle(std::cos(double{a}) * double{chartRadius});
    const float y = RoundToSingle(std::sin(double{a}) * double{chartRadius});
    screen.PlotPoint(x, y);
    screen.DrawLine(x, y, ticks.lengthFactor * double{x}, ticks.lengthFactor * double{y});
  }
}

// The horizon, the zenith, the altitude scale straight up from the zenith, and the ticks.
void DrawAxes(GraphicsScreen& screen, float radToDeg) {
  screen.DrawCircle(0, 0, chartRadius);
  screen.PlotPoint(0, 0);
  screen.DrawLine(0, 0, 0, chartRadius);
  DrawAltitudeTicks(screen);
  DrawAzimuthTicks(screen, minorTicks, radToDeg);
  DrawAzimuthTicks(screen, majorTicks, radToDeg);
}

}  // namespace

ChartPoint OrthographicPoint(float altitude, float azimuth, float radToDeg) {
  const float zenithDistance = RoundToSingle(Divide(90, radToDeg) - double{altitude});
  // The plot angle puts azimuth 0 at the bottom of the chart and the east (negative) to the right.
  float theta = RoundToSingle(-double{azimuth} - Divide(90, radToDeg));
  if (Divide(-180, radToDeg) > double{theta}) {
    theta = RoundToSingle(Divide(360, radToDeg) + double{theta});
  }
  const double radius = double{radToDeg} * double{zenithDistance};
  return {RoundToSingle(radius * std::cos(double{theta})),
          RoundToSingle(radius * std::sin(double{theta}))};
}

void DrawOrthographicDiagram(const SunPathTable& table, const PassValues& values,
                             GraphicsScreen& screen) {
  constexpr double scale = windowScale;
  screen.SetWorldWindow(-windowHalfWidth * scale, -windowHalfHeight * scale,
                        windowHalfWidth * scale, windowHalfHeight * scale);
  DrawAxes(screen, values.radToDeg);
  ScreenCanvas canvas(screen);
  DrawCurves(table, orthographicCurveStyle, values.radToDeg, canvas);
}

}  // namespace korumba
