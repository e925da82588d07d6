// The hour lines of the site's clock on a printed chart: for each whole hour of the clock, the
// sun's position at that hour on every day of the year, in calendar order. Where the clock and
// the sun disagree through the year (the equation of time) the line is a figure of eight, the
// analemma.
#ifndef KORUMBA_LABELLED_CHARTS_CLOCK_HOUR_LINES_H_
#define KORUMBA_LABELLED_CHARTS_CLOCK_HOUR_LINES_H_

#include <optional>
#include <vector>

#include "labelled_charts/chart_geometry.h"
#include "labelled_charts/page_curves.h"
#include "sunpath/site_description.h"

namespace korumba {

// The sun at one hour of the clock on one date, above the horizon: its altitude and table
// azimuth in radians as the table holds them, and the zone's offset then.
struct ClockSun {
  float altitude;
  float azimuth;
  int offsetSeconds;
};

// Where the sun stands at each of the clock's hours 1 to 24 (hours[0] to hours[23]) on each date
// of the clock's year, in calendar order; none where it is under the horizon. It depends on the
// site alone, not on a chart.
struct ClockSky {
  std::vector<std::vector<std::optional<ClockSun>>> hours;
  int mainOffsetSeconds = 0;  // MainOffsetOfYear: the offset whose hours are drawn solid
};

// Returns the sky of site's clock (which it must have): the real sun's apparent position
// (LocateSun) at each hour of the clock on each date, at the moment that the clock shows it with
// the offset then in force, rounded to the table's singles.
ClockSky ComputeClockSky(const Site& site);

// The clock's hour lines on the chart's page, with the pass's radToDeg: for each of the clock's
// hours at which the sun stands above the horizon on some date of sky, in order, its positions at
// that hour on each date, projected as the chart projects the table. A line is cut where the sun
// is under the horizon, where the zone's offset changes from one day to the next, and where the
// chart's day-curve break test cuts a step; it closes from 31 December back to 1 January where
// none of those cuts it there. Each line is marked as the clock's; the pieces of an hour kept at
// an offset other than sky's main one are a line of their own, marked otherOffset, after the
// hour's main line, so that each carries its own hour figure.
std::vector<PageHourLine> ClockHourLinesOnPage(const ChartGeometry& geometry, const ClockSky& sky,
                                               float radToDeg);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_CLOCK_HOUR_LINES_H_
