// The values and the table of a pass for one latitude, as the charts receive them.
#ifndef KORUMBA_TESTS_SUPPORT_CHART_PASS_H_
#define KORUMBA_TESTS_SUPPORT_CHART_PASS_H_

#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// The title screen's example latitude, in degrees.
constexpr float exampleLatitude = 34.5f;

struct ChartPass {
  PassValues values;
  SunPathTable table;
};

// MakePassValues and ComputeSunPathTable for latitudeDegrees.
ChartPass ComputeChartPass(float latitudeDegrees);

// The values for latitudeDegrees with a table in which no entry has sun.
ChartPass SunlessChartPass(float latitudeDegrees);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_CHART_PASS_H_
