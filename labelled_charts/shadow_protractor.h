// The shadow-angle protractor for print: to lay over any orthographic chart of the same paper and
// law, printed on a transparency, and read a façade's shadow angles off it. Its horizon circle is
// the chart's; the horizontal shadow angles are its lines from the centre every 10 degrees on the
// façade's side, the vertical shadow angles its curves every 10 degrees (ProfileAngleCurve).
#ifndef KORUMBA_LABELLED_CHARTS_SHADOW_PROTRACTOR_H_
#define KORUMBA_LABELLED_CHARTS_SHADOW_PROTRACTOR_H_

#include <optional>

#include "page/page_drawing.h"
#include "page/paper.h"
#include "sunpath/polar_projection.h"

namespace korumba {

// Returns the protractor on a landscape page of paper, at the scale of the orthographic chart of
// that paper under projection (the chart's law, named in the caption when given): the horizon
// circle, the façade's line, the shadow angles' lines and curves with their figures, a centre
// mark and an arrow to the chart's north. Turned for a façade facing facadeBearing (0 to 360)
// when given, its 0 on that bearing of the chart; else its 0 straight up, to be turned by hand
// until it points to the façade's bearing. Throws SystemError when the fonts cannot be loaded
// (LoadPrintFonts).
PageDrawing DrawShadowProtractor(Paper paper, std::optional<PolarProjection> projection,
                                 std::optional<double> facadeBearing);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_SHADOW_PROTRACTOR_H_
