// The labelled charts of many latitudes, laid out, for the checks that look at every one; and a
// chart laid out and written in one step.
#ifndef KORUMBA_TESTS_SUPPORT_PRINTED_CHARTS_H_
#define KORUMBA_TESTS_SUPPORT_PRINTED_CHARTS_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/labelled_chart_files.h"
#include "labelled_charts/chart_layout.h"
#include "tests/support/chart_pass.h"

namespace korumba {

// Lays out the chart of kind of the typed latitude, whose pass is pass, on paper; in the time of
// clock when there is one, its sky computed for this chart alone; on the real sun of year, as the
// export draws it, when there is one, else on pass's table.
PrintedChart LayOutChart(PrintedChartKind kind, float latitude, const ChartPass& pass, Paper paper,
                         const std::optional<ClockYear>& clock = std::nullopt,
                         std::optional<int> year = std::nullopt);

// The distance from p to the segment from a to b (a point where a is b), worked out apart from
// the program's own, for the tests that measure how far a drawn line stands from the sun.
double DistanceToSegment(PagePoint p, PagePoint a, PagePoint b);

// Returns chart drawn (DrawPrintedChart, with underlay) and written in format as the export
// writes it.
std::string RenderPrintedChart(const PrintedChart& chart, PrintFormat format,
                               const ChartUnderlay& underlay = nullptr);

// Calls check with each chart of each latitude: the orthographic then the rectangular one, on A4
// then on letter, with its pass and a name that says which ("latitude 34.500000 orthographic a4");
// in the time of clock when there is one; on the real sun of year when there is one.
void ForEachPrintedChart(const std::vector<float>& latitudes,
                         const std::function<void(const std::string& name, const ChartPass& pass,
                                                  const PrintedChart& chart)>& check,
                         const std::optional<ClockYear>& clock = std::nullopt,
                         std::optional<int> year = std::nullopt);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_PRINTED_CHARTS_H_
