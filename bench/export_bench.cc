// The export of one latitude: the pass computed, both charts as PNG and the table as CSV written
// to a folder of its own; and the CSV text alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bench/bench_pass.h"
#include "export/export_charts.h"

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
    const std::optional<std::string> error = ExportCharts(exampleLatitude, folder);
    if (error) {
      state.SkipWithError(error->c_str());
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
  const BenchPass pass(exampleLatitude);
  std::string csv;
  for (auto _ : state) {
    csv = SunPathTableCsv(pass.table(), pass.values());
    benchmark::DoNotOptimize(csv.data());
  }
  state.counters["bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_SunPathTableCsv);

}  // namespace
}  // namespace korumba
