// The hour lines of the site's clock on a printed chart: for each whole hour of the clock, the
// sun's position at that hour on every day of the year, in calendar order. Where the clock and
// the sun disagree through the year (the equation of time) the line is a figure of eight, the
// analemma.
#ifndef KORUMBA_LABELLED_CHARTS_CLOCK_HOUR_LINES_H_
#define KORUMBA_LABELLED_CHARTS_CLOCK_HOUR_LINES_H_

#include <vector>

#include "labelled_charts/chart_geometry.h"
#include "labelled_charts/page_curves.h"
#include "sunpath/site_clock.h"

namespace korumba {

// The clock's hour lines on the chart's page, for the typed latitudeDegrees (positive for the
// south) with the pass's radToDeg: for each of the clock's hours 1 to 24 at which the sun stands
// above the horizon on some day of clockYear's year, in order, the sun's position at that hour of
// the clock on each date of the year, from the table's formulas in double precision on the site's
// own day (SunCourse), projected as the chart projects the table. A line is cut where the sun is
// under the horizon, where the zone's offset changes from one day to the next, and where the
// chart's day-curve break test cuts a step; it closes from 31 December back to 1 January
// where none of those cuts it there. Each line is marked as the clock's.
std::vector<PageHourLine> ClockHourLinesOnPage(const ChartGeometry& geometry, float latitudeDegrees,
                                               float radToDeg, const ClockYear& clockYear);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_CLOCK_HOUR_LINES_H_
