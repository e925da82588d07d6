// What the benchmarks start from: the pass of one latitude computed once, and a display that
// shows one of its charts.
#ifndef KORUMBA_BENCH_BENCH_PASS_H_
#define KORUMBA_BENCH_BENCH_PASS_H_

#include "display/display.h"
#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// The title screen's example latitude, in degrees.
constexpr float exampleLatitude = 34.5f;

// The values and the table of the pass for a latitude, as ComputeSunPathTable leaves them.
class BenchPass {
 public:
  explicit BenchPass(float latitudeDegrees);
  const PassValues& values() const { return values_; }
  const SunPathTable& table() const { return table_; }

 private:
  PassValues values_;
  SunPathTable table_;
};

// A display on the graphics screen with the polar chart of exampleLatitude, as the pass shows it
// at its first wait for a key.
Display DisplayWithChart();

}  // namespace korumba

#endif  // KORUMBA_BENCH_BENCH_PASS_H_
