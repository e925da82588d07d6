// The labelled charts of many latitudes, laid out, for the checks that look at every one.
#ifndef KORUMBA_TESTS_SUPPORT_PRINTED_CHARTS_H_
#define KORUMBA_TESTS_SUPPORT_PRINTED_CHARTS_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "labelled_charts/labelled_charts.h"
#include "tests/support/chart_pass.h"

namespace korumba {

// Calls check with each chart of each latitude: the polar then the rectangular one, on A4 then on
// letter, with its pass and a name that says which ("latitude 34.500000 polar a4"); in the time of
// clock when there is one.
void ForEachPrintedChart(const std::vector<float>& latitudes,
                         const std::function<void(const std::string& name, const ChartPass& pass,
                                                  const PrintedChart& chart)>& check,
                         const std::optional<ClockYear>& clock = std::nullopt);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_PRINTED_CHARTS_H_
