// The rectangular chart: the azimuth across, from -180 to 180 degrees, the altitude up, from 0
// to 90.
#ifndef KORUMBA_CHARTS_RECTANGULAR_DIAGRAM_H_
#define KORUMBA_CHARTS_RECTANGULAR_DIAGRAM_H_

#include "charts/curve.h"
#include "display/graphics_screen.h"
#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// Returns the chart point of an entry, (azimuth, altitude) in degrees, from radians.
ChartPoint RectangularPoint(float altitude, float azimuth, float radToDeg);

// Whether a day curve leaves the step from previousPoint to point unjoined: a jump of more than
// 30 degrees of azimuth that, besides, crosses or touches the centre line or ends within 5
// degrees of a side edge. Catches the wrap from one side edge to the other at azimuth +-180 and
// the swing of a sun passing close to the zenith.
bool BreaksDayCurve(ChartPoint previousPoint, ChartPoint point);

// Whether an hour line leaves the step from previousPoint to point unjoined: the azimuth changes
// sign, or reaches or leaves 0, unless the two add up to exactly 0 (noon on the centre line on
// both days).
bool BreaksHourLine(ChartPoint previousPoint, ChartPoint point);

// The rectangular chart leaves the steps that would cut across it unjoined.
inline constexpr CurveStyle rectangularCurveStyle{RectangularPoint, BreaksDayCurve, BreaksHourLine};

// Draws the rectangular chart of table on screen, over what is there: the axes, their outward
// ticks, then the curves of DrawCurves. Leaves the chart's world window in force. Fault 6 only
// for a point far beyond the window, which no table from ComputeSunPathTable holds.
void DrawRectangularDiagram(const SunPathTable& table, const PassValues& values,
                            GraphicsScreen& screen);

}  // namespace korumba

#endif  // KORUMBA_CHARTS_RECTANGULAR_DIAGRAM_H_
