/*
 * Computes the table once, in the BenchPass constructor, from values_ into table_;
 * DisplayWithChart sets graphics mode before drawing the chart from both.
 */
#include "bench/bench_pass.h"

#include "charts/orthographic_diagram.h"

namespace korumba {

BenchPass::BenchPass(float latitudeDegrees) : values_(MakePassValues(latitudeDegrees)) {
  ComputeSunPathTable(values_, table_);
}

Display DisplayWithChart() {
  const BenchPass pass(exampleLatitude);
  Display display;
  display.SetGraphicsMode();
  DrawOrthographicDiagram(pass.table(), pass.values(), display.graphics());
  return display;
}

}  // namespace korumba
