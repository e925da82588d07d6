// The labelled charts for print: the layout of one chart with its labels placed, in solar time
// and in the clock time of Buenos Aires, the layout drawn into PDF and into SVG, and the subset of
// the charts' font that a PDF embeds.
#include <benchmark/benchmark.h>

#include "print/font_subset.h"
#include "print/printed_chart.h"
#include "tests/support/chart_pass.h"
#include "tests/support/font_files.h"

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

// DejaVu Sans cut down to the glyphs of about 60 characters a chart may write, accented letters
// (composite glyphs) among them.
void BM_SubsetTrueTypeFont(benchmark::State& state) {
  const std::string font = DejaVuSansFile(false);
  if (font.empty()) {
    state.SkipWithError("DejaVu Sans is not installed");
    return;
  }
  const std::vector<unsigned> glyphs =
      FreeTypeFace(font).GlyphsOf(U"0123456789 abcdefghijklmnopqrstuvwxyz NSEOLHJ ,.:°−() áéíóúñ");
  size_t bytes = 0;
  for (auto _ : state) bytes = SubsetTrueTypeFont(font, glyphs)->file.size();
  state.counters["wanted"] = static_cast<double>(glyphs.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SubsetTrueTypeFont)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korumba
