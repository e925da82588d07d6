// The export of one latitude: the pass computed, both charts as PNG and the table as CSV written
// to a folder of its own; the CSV text of the table alone, horas.csv, almanaque.csv, fachada.csv,
// the sun that the interactive page holds, and the zone of its clock named for a year.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "export/almanac_csv.h"
#include "export/export_charts.h"
#include "export/facade_csv.h"
#include "export/html_page.h"
#include "export/positions_csv.h"
#include "export/sun_hours_csv.h"
#include "export/sun_path_table_csv.h"
#include "sunpath/skyline.h"
#include "tests/support/chart_pass.h"
#include "tests/support/example_skyline.h"

namespace korumba {
namespace {

void BM_ExportCharts(benchmark::State& state) {
  char folderTemplate[] = "/tmp/korumba-bench-XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string folder = folderTemplate;
  for (auto _ : state) {
    const Status exported = ExportCharts(exampleLatitude, folder);
    if (!exported) {
      state.SkipWithError(exported.error().c_str());
      break;
    }
  }
  std::uintmax_t bytes = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) bytes += file.file_size();
  state.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExportCharts)->Unit(benchmark::kMillisecond);

void BM_SunPathTableCsv(benchmark::State& state) {
  const ChartPass pass = ComputeChartPass(exampleLatitude);
  std::string csv;
  for (auto _ : state) {
    csv = SunPathTableCsv(pass.table, pass.values);
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_SunPathTableCsv);

// horas.csv behind the skyline of the README's example: the sun every minute of 19 days, and the
// moments it comes out or goes behind found within their minutes.
void BM_SunHoursCsv(benchmark::State& state) {
  const Skyline skyline = ExampleSkyline();
  std::string csv;
  for (auto _ : state) {
    csv = SunHoursCsv(exampleLatitude, skyline);
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_SunHoursCsv)->Unit(benchmark::kMillisecond);

// almanaque.csv of Buenos Aires for a year: the real sun's transit, sunrise and sunset on 365
// dates, and each moment by the clock of its zone.
void BM_AlmanacCsv(benchmark::State& state) {
  const SiteClock clock{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)};
  std::string csv;
  for (auto _ : state) {
    csv = AlmanacCsv(34.6f, Skyline(), 2026, clock);
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_AlmanacCsv)->Unit(benchmark::kMillisecond);

// fachada.csv of the README's worked example, a north window in Buenos Aires with an overhang and
// fins, for a year by its clock: on the flat horizon (0) and behind the example skyline (1).
void BM_FacadeCsv(benchmark::State& state) {
  const SiteClock clock{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)};
  const Skyline skyline = state.range(0) == 0 ? Skyline() : ExampleSkyline();
  const Facade facade{0, 63.4, 68.2, 68.2};
  std::string csv;
  for (auto _ : state) {
    csv = FacadeCsv(34.6f, skyline, 2026, clock, facade);
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_FacadeCsv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The interactive page's sun of Buenos Aires for a year: the real sun every quarter hour of the
// clock on 365 dates, as the page holds it.
void BM_HtmlPageSunSamples(benchmark::State& state) {
  const SiteClock clock{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2027)};
  const HtmlPageSite site{34.6f, 2027, clock, Skyline(), ""};
  PageSunSamples samples;
  for (auto _ : state) {
    samples = SunSamples(site);
    benchmark::DoNotOptimize(samples.quarters.data());
  }
  state.counters["bytes"] = static_cast<double>(samples.quarters.size() + samples.minutes.size());
}
BENCHMARK(BM_HtmlPageSunSamples)->Unit(benchmark::kMillisecond);

// posiciones.csv of Buenos Aires for a year: the sun every quarter hour, 35,040 rows.
void BM_PositionsCsv(benchmark::State& state) {
  const SiteClock clock{-58.38, *TimeZone::Named("America/Argentina/Buenos_Aires", 2026)};
  std::string csv;
  for (auto _ : state) {
    csv = PositionsCsv(34.6f, 2026, clock);
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_PositionsCsv)->Unit(benchmark::kMillisecond);

// A zone of the database named for a year, as --zone names it once for an export: its offsets
// sampled through the year and the weeks beside it, with the process's zone set and put back.
void BM_NamedZone(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<TimeZone> zone = TimeZone::Named("Europe/Madrid", 2026);
    benchmark::DoNotOptimize(zone);
  }
}
BENCHMARK(BM_NamedZone)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korumba
