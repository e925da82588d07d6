/*
 * Computes a pass for the latitude and draws one of the two charts from it into a new display.
 */
#include "tests/support/chart_screen.h"

#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "tests/support/chart_pass.h"

namespace korumba {

Display DrawChart(Chart chart, float latitudeDegrees) {
  const ChartPass pass = ComputeChartPass(latitudeDegrees);
  Display display;
  display.SetGraphicsMode();
  if (chart == Chart::orthographic) {
    DrawOrthographicDiagram(pass.table, pass.values, display.graphics());
  } else {
    // Any chart other than orthographic ends up here.
    DrawRectangularDiagram(pass.table, pass.values, display.graphics());
  }
  return display;
}

}  // namespace korumba
