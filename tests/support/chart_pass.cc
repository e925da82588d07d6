/*
 * Builds what the charts take as input: the values come first, and the table is then computed from
 * them or filled with belowHorizon throughout.
 */
#include "tests/support/chart_pass.h"

namespace korumba {

ChartPass ComputeChartPass(float latitudeDegrees) {
  ChartPass pass{MakePassValues(latitudeDegrees), {}};
  ComputeSunPathTable(pass.values, pass.table);
  return pass;
}

ChartPass SunlessChartPass(float latitudeDegrees) {
  ChartPass pass{MakePassValues(latitudeDegrees), {}};
  for (auto& row : pass.table.sunAltitude) row.fill(belowHorizon);
  for (auto& row : pass.table.sunAzimuth) row.fill(belowHorizon);
  return pass;
}

}  // namespace korumba
