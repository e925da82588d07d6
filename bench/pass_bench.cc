// The computation of a pass without a terminal: the table, each chart drawn on the graphics
// screen, and the whole pass, for the example latitude of the title screen.
#include <benchmark/benchmark.h>

#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "display/display.h"
#include "flow/dialogue.h"
#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"
#include "tests/support/chart_pass.h"

namespace korumba {
namespace {

void BM_ComputeSunPathTable(benchmark::State& state) {
  const PassValues values = MakePassValues(exampleLatitude);
  SunPathTable table;
  for (auto _ : state) {
    ComputeSunPathTable(values, table);
    benchmark::DoNotOptimize(table.sunAltitude[48][10]);
  }
}
BENCHMARK(BM_ComputeSunPathTable);

void BM_DrawOrthographicDiagram(benchmark::State& state) {
  const ChartPass pass = ComputeChartPass(exampleLatitude);
  GraphicsScreen screen;
  for (auto _ : state) {
    screen.Clear();
    DrawOrthographicDiagram(pass.table, pass.values, screen);
    benchmark::DoNotOptimize(screen.bits().data());
  }
}
BENCHMARK(BM_DrawOrthographicDiagram);

void BM_DrawRectangularDiagram(benchmark::State& state) {
  const ChartPass pass = ComputeChartPass(exampleLatitude);
  GraphicsScreen screen;
  for (auto _ : state) {
    screen.Clear();
    DrawRectangularDiagram(pass.table, pass.values, screen);
    benchmark::DoNotOptimize(screen.bits().data());
  }
}
BENCHMARK(BM_DrawRectangularDiagram);

// What a pass computes between the latitude and the closing question, with the waits for a key
// taken out: the values, the table with its progress lines, and both charts.
void BM_WholePass(benchmark::State& state) {
  Display display;
  SunPathTable table;
  for (auto _ : state) {
    const PassValues values = MakePassValues(exampleLatitude);
    ComputeTableShowingProgress(values, table, display.console());
    for (const auto drawChart : {DrawOrthographicDiagram, DrawRectangularDiagram}) {
      display.SetGraphicsMode();
      display.ClearScreen();
      drawChart(table, values, display.graphics());
    }
    benchmark::DoNotOptimize(display.graphics().bits().data());
  }
}
BENCHMARK(BM_WholePass);

}  // namespace
}  // namespace korumba
