#include "tests/support/chart_pass.h"

#include <memory>

#include "display/text_console.h"

namespace korumba {

ChartPass ComputeChartPass(float latitudeDegrees) {
  ChartPass pass{MakePassValues(latitudeDegrees), {}};
  auto console = std::make_unique<TextConsole>();
  ComputeSunPathTable(pass.values, pass.table, *console);
  return pass;
}

ChartPass SunlessChartPass(float latitudeDegrees) {
  ChartPass pass{MakePassValues(latitudeDegrees), {}};
  for (auto& row : pass.table.sunAltitude) row.fill(belowHorizon);
  for (auto& row : pass.table.sunAzimuth) row.fill(belowHorizon);
  return pass;
}

}  // namespace korumba
