// The rectangular chart: the azimuth across, from -180 to 180 degrees, the altitude up, from 0
// to 90.
#ifndef KORUMBA_CHARTS_RECTANGULAR_DIAGRAM_H_
#define KORUMBA_CHARTS_RECTANGULAR_DIAGRAM_H_

#include "charts/curve.h"
#include "display/display.h"
#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// The chart point of an entry: (azimuth, altitude) in degrees.
ChartPoint RectangularPoint(float altitude, float azimuth, float radToDeg);

// Clears the graphics screen, which must be active, and draws the rectangular chart of table
// on it. Leaves the chart's world window in force.
void DrawRectangularDiagram(const SunPathTable& table, const PassValues& values,
                            Display& display);

}  // namespace korumba

#endif  // KORUMBA_CHARTS_RECTANGULAR_DIAGRAM_H_
