// The curves of a printed chart on its page: the day curves and the hour lines, each as the pieces
// that the curve rule draws, a piece a polyline of page points (a piece of one point is a dot).
// The drawing strokes them, and the labels are placed clear of them.
//
// Each kind of hour line has a producer of its own that gives its lines as polylines of page
// points with their hour; a chart's curves are its day curves and the lines of its producers.
#ifndef KORUMBA_LABELLED_CHARTS_PAGE_CURVES_H_
#define KORUMBA_LABELLED_CHARTS_PAGE_CURVES_H_

#include <vector>

#include "labelled_charts/chart_geometry.h"
#include "sunpath/dated_sun_path.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// An hour line on the page and the hour it marks.
struct PageHourLine {
  int hour;  // 1 to 24
  PageCurve pieces;
  bool clockTime = false;  // an hour of the site's clock (ClockHourLinesOnPage), else solar time
  // The pieces of a clock hour kept at an offset other than the year's main one (summer time),
  // drawn dashed.
  bool otherOffset = false;
};

// One moment at which the two dates of a day curve stand apart on the page: each date's sun.
struct DatesApart {
  PagePoint first;
  PagePoint second;
};

// How far apart, in points, the two dates' lines must stand for a reader to tell them apart: 0.7
// mm, the day curves' width and as much again between them. There each line gets its own date.
constexpr double datesToldApart = 2;

struct PageCurves {
  std::vector<PageCurve> dayCurves;  // day index 1, 4, ..., 19
  std::vector<PageHourLine> hourLines;
  // For each day curve, the moments at which its two dates stand datesToldApart or more apart,
  // farthest first; none for a curve of one date.
  std::vector<std::vector<DatesApart>> datesApart = {};
};

// The day curves on a page, and where the two dates of each stand told apart.
struct PageDayCurves {
  std::vector<PageCurve> curves;               // day index 1, 4, ..., 19
  std::vector<std::vector<DatesApart>> apart;  // PageCurves::datesApart
};

// How far a drawn day curve may leave the real sun's path between its points, in points: 0.07 mm,
// under a third of the quarter of a millimetre that the prints keep to.
constexpr double dayCurveChordTolerance = 0.2;

// The real sun of a site's dated curves, worked out once for both its charts: the sky of each
// curve's dates, and, for the curves of two dates drawn (day index 4, 7, ..., 16 where paired),
// the table's columns on each date's own sun (ComputeDatedSunPathTable of the sky).
struct DatedCurveSky {
  DatedDaySky sky;
  SunPathTable firstDates;
  SunPathTable secondDates;
};
DatedCurveSky ComputeDatedCurveSky(const PassValues& values,
                                   const std::vector<DayCurveDates>& dates);

// Projects the seven day curves of table (day index 1, 4, ..., 19, in that order) onto the
// chart's page by the curve rule of the printed chart. Given the sky that table was computed from
// (ComputeDatedSunPathTable), each joined step between quarters whose middle stands more than
// dayCurveChordTolerance off its chord is halved at the sun of that middle, again and again, so
// that the curve follows the sun's path where the quarters' chords would cut its bends (high on
// the rectangular chart, near the zenith on the orthographic one), and a day of midnight sun
// closes round midnight where the curve rule would join that step; and a curve of two dates is
// drawn on each date's own sun, which parts from the other's through the day as the declination
// runs on: the first date's path whole, and the second's own path where it stands more than 0.16
// mm from the first date's sun at the same moment, so that every point of the curve stays within
// a quarter of a millimetre of each date's path. Faults as the curve rule does, which a table from
// ComputeSunPathTable never makes it do.
PageDayCurves DayCurvesOnPage(const ChartGeometry& geometry, const SunPathTable& table,
                              float radToDeg, const DatedCurveSky* sky = nullptr);

// Projects the hour lines of true solar time onto the chart's page: for each of the hours 1 to
// 24, in order, the entries of that whole hour on the 19 days, by the curve rule. An hour at
// which the sun never stands above the horizon has a line without pieces. Given the sky that
// table was computed from, the line passes, at a day curve of two dates, through each date's own
// sun at that hour in place of the curve's entry, so that it meets both dates' lines as
// DayCurvesOnPage draws them; a piece that ends at a day of two dates runs on to the date whose
// sun stands beyond the day's; and each joined step is halved at the sun of its middle
// declination while that middle stands more than dayCurveChordTolerance off its chord. Faults as
// DayCurvesOnPage.
std::vector<PageHourLine> SolarHourLinesOnPage(const ChartGeometry& geometry,
                                               const SunPathTable& table, float radToDeg,
                                               const DatedCurveSky* sky = nullptr);
// The one line of hour (1 to 24) that SolarHourLinesOnPage gives.
PageHourLine SolarHourLineOnPage(const ChartGeometry& geometry, const SunPathTable& table,
                                 float radToDeg, const DatedCurveSky* sky, int hour);

// Returns the pieces of each day curve of curves, and of each hour line, in their order: what
// the label placer and the drawing take.
std::vector<const PageCurve*> DayCurvePieces(const PageCurves& curves);
std::vector<const PageCurve*> HourLinePieces(const PageCurves& curves);
// The pieces of the hour lines drawn solid, or those drawn dashed (otherOffset).
std::vector<const PageCurve*> HourLinePieces(const PageCurves& curves, bool otherOffset);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_PAGE_CURVES_H_
