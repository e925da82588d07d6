/*
 * Lays out four charts for each latitude, two kinds on two papers, and hands over each one before
 * making the next. The pass is computed once a latitude and shared by its four charts. Pass and
 * chart die after the call, so check must copy what it wants to keep.
 */
#include "tests/support/printed_charts.h"

namespace korumba {

void ForEachPrintedChart(const std::vector<float>& latitudes,
                         const std::function<void(const std::string& name, const ChartPass& pass,
                                                  const PrintedChart& chart)>& check,
                         const std::optional<ClockYear>& clock) {
  for (float latitude : latitudes) {
    const ChartPass pass = ComputeChartPass(latitude);
    for (PrintedChartKind kind : {PrintedChartKind::polar, PrintedChartKind::rectangular}) {
      for (Paper paper : {Paper::a4, Paper::letter}) {
        const std::string name = "latitude " + std::to_string(latitude) +
                                 (kind == PrintedChartKind::polar ? " polar" : " rectangular") +
                                 (paper == Paper::a4 ? " a4" : " letter");
        check(name, pass,
              LayOutPrintedChart(kind, pass.table, pass.values, latitude, paper, clock));
      }
    }
  }
}

}  // namespace korumba
