// The site's skyline on a labelled chart: a light silhouette under the curves, so that the parts
// of the day curves and hour lines behind the buildings and hills show at a glance and the
// curves stay readable over it.
#ifndef KORUMBA_LABELLED_CHARTS_SKYLINE_SILHOUETTE_H_
#define KORUMBA_LABELLED_CHARTS_SKYLINE_SILHOUETTE_H_

#include <vector>

#include "labelled_charts/chart_geometry.h"
#include "page/page_drawing.h"
#include "sunpath/skyline.h"

namespace korumba {

// The skyline's outline on the page, in points, in the order the chart runs: round the compass
// on the orthographic chart, where its straight lines in bearing and altitude are curves and are
// taken every quarter degree of bearing as well as at every point of the skyline; from the left
// edge of the frame to the right on the rectangular chart, where they are straight, through the
// skyline's points.
std::vector<PagePoint> SkylineOutline(const ChartGeometry& geometry, const Skyline& skyline);

// Adds skyline to drawing as a chart's underlay: a light
// grey fill between the horizon and the outline (a ring inside the horizon circle on the
// orthographic chart, a band up from the frame's bottom on the rectangular chart) and the outline
// in a darker grey, both lighter than the curves' ink.
void DrawSkylineSilhouette(PageDrawing& drawing, const ChartGeometry& geometry,
                           const Skyline& skyline);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_SKYLINE_SILHOUETTE_H_
