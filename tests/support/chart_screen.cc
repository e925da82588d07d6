#include "tests/support/chart_screen.h"

#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"
#include "tests/support/chart_pass.h"

namespace korumba {

std::unique_ptr<Display> DrawChart(Chart chart, float latitudeDegrees) {
  const auto pass = std::make_unique<ChartPass>(ComputeChartPass(latitudeDegrees));
  auto display = std::make_unique<Display>();
  display->SetGraphicsMode();
  if (chart == Chart::orthographic) {
    DrawOrthographicDiagram(pass->table, pass->values, display->graphics());
  } else {
    DrawRectangularDiagram(pass->table, pass->values, display->graphics());
  }
  return display;
}

}  // namespace korumba
