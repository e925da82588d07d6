// The labelled charts for print, drawn with cairo from the table: the frame and its graduations,
// the day curves and hour lines by the screen's curve rule, and the labels of PlaceLabels; one
// drawing, written as a PDF page, an SVG picture or a PNG image.
//
// Nothing here runs unless a labelled chart is asked for: the screen's charts and the export of
// PNG and CSV never touch cairo.
#ifndef KORUMBA_PRINT_PRINTED_CHART_H_
#define KORUMBA_PRINT_PRINTED_CHART_H_

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/chart_geometry.h"
#include "print/chart_labels.h"
#include "print/label_placer.h"
#include "print/page_curves.h"
#include "print/paper.h"
#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

enum class PrintFormat { pdf, svg, png };

// A chart laid out on its page, ready to be drawn.
struct PrintedChart {
  ChartGeometry geometry;
  PageCurves curves;
  std::vector<PlacedLabel> labels;
};

// Lays out the chart of kind for table, whose pass is values for the typed latitudeDegrees, on
// paper; the texts are measured in the fonts that DrawPrintedChart uses. With a clock, the hour
// lines are the clock's (ComputePageCurves) and the caption names the site's time. Faults as the
// curve rule does, which a table from ComputeSunPathTable never makes it do; throws SystemError
// when the fonts cannot be loaded (LoadPrintFonts).
PrintedChart LayOutPrintedChart(PrintedChartKind kind, const SunPathTable& table,
                                const PassValues& values, float latitudeDegrees, Paper paper,
                                const std::optional<ClockYear>& clock = std::nullopt);

// Draws what goes under the curves and over the graduations, in page points (a skyline, for
// instance), with the chart's geometry to find its points (SkyToPage).
using ChartUnderlay = std::function<void(cairo_t* cr, const ChartGeometry& geometry)>;

// Draws chart on cr, whose user space is the page in points: a white page, the grid and the
// altitude scale, underlay if there is one, the hour lines, the frame with its ticks, the day
// curves and the labels; the grid, the scale and the hour lines stop short at the labels' boxes.
void DrawPrintedChart(cairo_t* cr, const PrintedChart& chart,
                      const ChartUnderlay& underlay = nullptr);

// The chart as a file: a PDF of one page of the paper's size, an SVG of that size in points
// (with the labels also as invisible text, so that they can be searched and read back), or a
// PNG of pixelsPerPoint pixels per point. One chart gives the same bytes whenever and after
// whatever it is drawn: the PDF has no creation date, unless SOURCE_DATE_EPOCH gives one, and the
// SVG's ids do not count what the process drew before. Throws SystemError when cairo fails or the
// fonts cannot be loaded (LoadPrintFonts).
std::string RenderPrintedChart(const PrintedChart& chart, PrintFormat format,
                               const ChartUnderlay& underlay = nullptr, double pixelsPerPoint = 1);

}  // namespace korumba

#endif  // KORUMBA_PRINT_PRINTED_CHART_H_
