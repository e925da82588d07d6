// The charts as a pass draws them, for tests of what shows or saves the graphics screen.
#ifndef KORUMBA_TESTS_SUPPORT_CHART_SCREEN_H_
#define KORUMBA_TESTS_SUPPORT_CHART_SCREEN_H_

#include "display/display.h"

namespace korumba {

enum class Chart { orthographic, rectangular };

// A display on the graphics screen with chart drawn for latitudeDegrees.
Display DrawChart(Chart chart, float latitudeDegrees);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_CHART_SCREEN_H_
