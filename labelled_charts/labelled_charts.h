// The labelled charts for print, drawn from the table: the frame and its graduations, the day
// curves and hour lines by the screen's curve rule, and the labels of PlaceLabels; one drawing,
// written as a PDF page or an SVG picture.
//
// Nothing here runs unless a labelled chart is asked for: the screen's charts and the export of
// PNG and CSV never load the fonts.
#ifndef KORUMBA_LABELLED_CHARTS_LABELLED_CHARTS_H_
#define KORUMBA_LABELLED_CHARTS_LABELLED_CHARTS_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "labelled_charts/chart_geometry.h"
#include "labelled_charts/chart_labels.h"
#include "labelled_charts/page_curves.h"
#include "labels/label_placer.h"
#include "page/page_drawing.h"
#include "page/paper.h"
#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

enum class PrintFormat { pdf, svg };

// A chart laid out on its page, ready to be drawn.
struct PrintedChart {
  ChartGeometry geometry;
  PageCurves curves;
  std::vector<PlacedLabel> labels;
};

// Returns the size of text in the font of labels of kind (FontOf), unhinted, as the writers draw
// it. Throws SystemError when the fonts cannot be loaded (LoadPrintFonts).
TextSize MeasureLabelText(const std::string& text, LabelKind kind);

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
using ChartUnderlay = std::function<void(PageDrawing& drawing, const ChartGeometry& geometry)>;

// Returns chart as a page's drawing: the grid and the altitude scale, underlay if there is one,
// the hour lines, the frame with its ticks, the day curves and the labels; the grid, the scale
// and the hour lines stop short at the labels' boxes.
PageDrawing DrawPrintedChart(const PrintedChart& chart, const ChartUnderlay& underlay = nullptr);

// Returns the chart as a file: a PDF of one page of the paper's size, or an SVG of that size in
// points (with the labels also as invisible text, so that they can be searched and read back).
// One chart gives the same bytes whenever and after whatever it is drawn: the PDF has no creation
// date, unless SOURCE_DATE_EPOCH gives one. Throws SystemError when the fonts cannot be loaded
// (LoadPrintFonts).
std::string RenderPrintedChart(const PrintedChart& chart, PrintFormat format,
                               const ChartUnderlay& underlay = nullptr);

// Returns a chart's drawing (DrawPrintedChart) as RenderPrintedChart writes it in format: for a
// chart wanted in both formats, drawn once.
std::string WritePrintedChart(const PageDrawing& drawing, PrintFormat format);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_LABELLED_CHARTS_H_
