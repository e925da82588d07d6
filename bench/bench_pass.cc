#include "bench/bench_pass.h"

#include "charts/orthographic_diagram.h"

namespace korumba {

BenchPass::BenchPass(float latitudeDegrees)
    : values_(MakePassValues(latitudeDegrees)), table_(std::make_unique<SunPathTable>()) {
  ComputeSunPathTable(values_, *table_);
}

std::unique_ptr<Display> DisplayWithChart() {
  const BenchPass pass(exampleLatitude);
  auto display = std::make_unique<Display>();
  display->SetGraphicsMode();
  DrawOrthographicDiagram(pass.table(), pass.values(), display->graphics());
  return display;
}

}  // namespace korumba
