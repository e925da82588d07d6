// Where the labelled charts for print put the sky on a page: the same projections as the charts
// on the screen, in the same orientation, with the rectangular chart turned by 180 degrees of
// azimuth for a northern site so that it is centred on the noon sun; and the affine map from
// those world coordinates (degrees) to the page (PostScript points, y growing downward).
//
// No drawing here: the labels, the tests and anything drawn under the curves (a skyline) use
// these functions to find the page point of a direction of the sky.
#ifndef KORUMBA_PRINT_CHART_GEOMETRY_H_
#define KORUMBA_PRINT_CHART_GEOMETRY_H_

#include "charts/curve.h"
#include "print/paper.h"

namespace korumba {

enum class PrintedChartKind { polar, rectangular };

// The layout of a page, in points: the margin on every side, the caption's height above the
// chart, and the room the graduations' figures and the compass letters take around the frame.
constexpr double pageMargin = 36;
constexpr double captionHeight = 52;
constexpr double polarOuterBand = 40;
constexpr double rectangularSideBand = 34;
constexpr double rectangularBottomBand = 44;
// The graduations' ticks, outward from the frame: every 30 degrees of azimuth and every 10 of
// altitude, and the shorter ones every 10 degrees of azimuth.
constexpr double tickLength = 6;
constexpr double minorTickLength = 3;

// A point of the page, in points from the top left corner.
struct PagePoint {
  double x;
  double y;
};

// A rectangle of the page: left, top, right, bottom.
struct Box {
  double left;
  double top;
  double right;
  double bottom;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

// Whether the rectangular chart of a typed latitude (positive for the south) is turned by 180
// degrees: for a northern site, whose noon sun stands opposite the reference direction (north)
// beyond the tropic, and on the equator side within it. The equator keeps the screen's chart.
bool RectangularChartTurned(float latitudeDegrees);

// The rectangular chart's point turned by 180 degrees of azimuth: RectangularPoint with x + 180
// for x below 0 and x - 180 for the others, so that the table's -180 (south) is the centre line
// and 0 (north) the left edge.
ChartPoint TurnedRectangularPoint(float altitude, float azimuth, float radToDeg);

// How a printed chart draws its curves: the screen's projection and break tests; the turned
// rectangular chart applies the same break tests at its new edges, those of the day curves from
// both ends of a step, since there a day curve may leave an edge where on the screen it reaches
// one.
CurveStyle PrintedCurveStyle(PrintedChartKind kind, bool turned);

// The place of a chart on its page.
struct ChartGeometry {
  PrintedChartKind kind;
  bool turned;  // rectangular only: see RectangularChartTurned
  // Polar only: the compass bearing along which the altitude scale runs from the zenith to the
  // horizon: south (straight up, as on the screen) for a southern site and on the equator, north
  // for a northern one, on the side of the pole, away from the noon sun.
  double scaleBearing;
  PageSize page;
  // The world point (0, 0) on the page, and points per world unit across and up. The polar
  // chart's world origin is the zenith, one unit one degree of zenith distance; the rectangular
  // chart's is the reference azimuth (or its opposite when turned) on the horizon.
  PagePoint origin;
  double xScale;
  double yScale;
  // The frame: the horizon circle's bounding box, or the rectangle of azimuths -180 to 180 and
  // altitudes 0 to 90.
  Box frame;
};

// The geometry of the chart of a typed latitude (positive for the south) on paper: the frame as
// large as the page allows with room for the caption above it and the graduations' figures
// around it.
ChartGeometry MakeChartGeometry(PrintedChartKind kind, float latitudeDegrees, Paper paper);

// The page point of a world point of the chart.
PagePoint ToPage(const ChartGeometry& geometry, ChartPoint world);

// The page point of a direction of the sky: altitude and table azimuth in degrees (the azimuth
// from north, negative towards the east; CompassBearing's inverse gives it for a bearing),
// through the chart's projection. For skylines and other outlines drawn with the curves.
PagePoint SkyToPage(const ChartGeometry& geometry, double altitudeDegrees, double azimuthDegrees);

// The table azimuth in degrees at world x (-180 to 180) across the rectangular chart: x itself,
// or on a turned chart x turned back by 180 degrees (the centre line is then -180, south, and
// both edges 0, north).
double RectangularAzimuthAt(const ChartGeometry& geometry, double x);

}  // namespace korumba

#endif  // KORUMBA_PRINT_CHART_GEOMETRY_H_
