// The labelled charts of a site for print, as pages' drawings: the one door of this room. The
// export writes each drawing in the formats it is asked for (pdf/, svg/).
#ifndef KORUMBA_LABELLED_CHARTS_LABELLED_CHARTS_H_
#define KORUMBA_LABELLED_CHARTS_LABELLED_CHARTS_H_

#include <vector>

#include "labelled_charts/chart_geometry.h"
#include "labelled_charts/page_curves.h"
#include "page/page_drawing.h"
#include "page/paper.h"
#include "sunpath/site_description.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// A labelled chart drawn on its page, with where it puts the sky and the curves it drew.
struct LabelledChart {
  PrintedChartKind kind;
  PageDrawing drawing;
  ChartGeometry geometry;
  PageCurves curves;
};

// Returns the orthographic and then the rectangular chart of site on paper, laid out and drawn
// (LayOutPrintedChart, DrawPrintedChart) from table, which is ComputeSunPathTable of site.values:
// in the site's clock time when it has a clock, whose hour lines are worked out once for both;
// with the site's skyline under the curves when it has one, and its window's masks over that
// (DrawShadingMasks) when it has a façade. Faults as the curve rule does, which
// such a table never makes it do; throws SystemError when the fonts cannot be loaded
// (LoadPrintFonts).
std::vector<LabelledChart> DrawLabelledCharts(const Site& site, const SunPathTable& table,
                                              Paper paper);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_LABELLED_CHARTS_H_
