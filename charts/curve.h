// The rule by which both charts draw a curve from table entries.
#ifndef KORUMBA_CHARTS_CURVE_H_
#define KORUMBA_CHARTS_CURVE_H_

namespace korumba {

// A point of a chart in world coordinates, held as singles.
struct ChartPoint {
  float x;
  float y;
  bool operator==(const ChartPoint&) const = default;
};

}  // namespace korumba

#endif  // KORUMBA_CHARTS_CURVE_H_
