// The labelled charts for print: the layout of one chart with its labels placed, in solar time
// and in the clock time of Buenos Aires, and the layout drawn into PDF and into SVG.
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

void BM_LayOutPrintedChartInClockTime(benchmark::State& state) {
  const ChartPass pass = ComputeChartPass(34.6f);
  const ClockYear clock{{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)}, 2026};
  const auto kind = static_cast<PrintedChartKind>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        LayOutPrintedChart(kind, pass.table, pass.values, 34.6f, Paper::a4, clock));
  }
}
BENCHMARK(BM_LayOutPrintedChartInClockTime)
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
