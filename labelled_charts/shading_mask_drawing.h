// The masks of a window on a labelled chart: the sky behind its façade and the full shade of each
// of its devices, each in a tint of its own under the curves, the façade's line across the
// orthographic chart, and a legend that names each tint.
#ifndef KORUMBA_LABELLED_CHARTS_SHADING_MASK_DRAWING_H_
#define KORUMBA_LABELLED_CHARTS_SHADING_MASK_DRAWING_H_

#include <vector>

#include "labelled_charts/chart_geometry.h"
#include "page/page_drawing.h"
#include "sunpath/shading_masks.h"

namespace korumba {

// The tint of a mask: light and translucent, so that the graduations, a skyline and other masks
// show through it and the curves' ink stays the darkest thing on the page.
Colour MaskColour(MaskKind kind);

// A line of the masks' legend: its swatch and the origin of its text on the baseline.
struct MaskLegendLine {
  MaskKind kind;
  Box swatch;
  PagePoint textOrigin;
};

// The legend of facade's masks (ShadingMasksOf, in its order) in the top right corner of the
// page, where neither chart has anything else: a line for each mask, from the top down.
std::vector<MaskLegendLine> MaskLegendLayout(const ChartGeometry& geometry, const Facade& facade);

// Adds facade's masks to drawing as a chart's underlay: each mask's region filled in its tint,
// kept inside the frame (on the rectangular chart, where a mask that passes an edge comes back at
// the other); on the orthographic chart, the façade's line across the horizon circle; and the
// swatches of the legend (MaskLegendLayout), whose texts are the chart's labels.
void DrawShadingMasks(PageDrawing& drawing, const ChartGeometry& geometry, const Facade& facade);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_SHADING_MASK_DRAWING_H_
