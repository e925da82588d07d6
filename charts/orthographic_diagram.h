// The polar chart of the sky: the zenith at the centre, the horizon as a circle, the distance
// from the centre the zenith distance in degrees.
#ifndef KORUMBA_CHARTS_ORTHOGRAPHIC_DIAGRAM_H_
#define KORUMBA_CHARTS_ORTHOGRAPHIC_DIAGRAM_H_

#include "charts/curve.h"
#include "display/graphics_screen.h"
#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// Returns the chart point of an entry with altitude and azimuth in radians: azimuth 0 straight
// below the centre, -pi/2 to the right, pi/2 to the left, -pi straight above, at the zenith
// distance in degrees from the centre (a linear law). Fault 11 if radToDeg is 0.
ChartPoint OrthographicPoint(float altitude, float azimuth, float radToDeg);

// The polar chart joins every step of its curves.
inline constexpr CurveStyle orthographicCurveStyle{OrthographicPoint, NeverBreaks, NeverBreaks};

// Draws the polar chart of table on screen, over what is there: the horizon circle, the zenith,
// the altitude scale, the azimuth ticks, then the curves of DrawCurves. Leaves the chart's world
// window in force. Fault 11 if values.radToDeg is 0.
void DrawOrthographicDiagram(const SunPathTable& table, const PassValues& values,
                             GraphicsScreen& screen);

}  // namespace korumba

#endif  // KORUMBA_CHARTS_ORTHOGRAPHIC_DIAGRAM_H_
