// The labelled charts for print: the layout of one chart with its labels placed, and the layout
// drawn into PDF and into SVG.
#include <benchmark/benchmark.h>

#include "print/printed_chart.h"
#include "tests/support/chart_pass.h"

namespace korumba {
namespace {

void BM_LayOutPrintedChart(benchmark::State& state) {
  const ChartPass pass = ComputeChartPass(exampleLatitude);
  const auto kind = static_cast<PrintedChartKind>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        LayOutPrintedChart(kind, pass.table, pass.values, exampleLatitude, Paper::a4));
  }
}
BENCHMARK(BM_LayOutPrintedChart)
    ->Arg(static_cast<int>(PrintedChartKind::polar))
    ->Arg(static_cast<int>(PrintedChartKind::rectangular))
    ->Unit(benchmark::kMillisecond);

void BM_RenderPrintedChart(benchmark::State& state) {
  const ChartPass pass = ComputeChartPass(exampleLatitude);
  const PrintedChart chart = LayOutPrintedChart(PrintedChartKind::polar, pass.table, pass.values,
                                                exampleLatitude, Paper::a4);
  const auto format = static_cast<PrintFormat>(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) bytes = RenderPrintedChart(chart, format).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderPrintedChart)
    ->Arg(static_cast<int>(PrintFormat::pdf))
    ->Arg(static_cast<int>(PrintFormat::svg))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korumba
