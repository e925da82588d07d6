// Where the labelled charts for print put the sky on a page, as the field reads them: the
// orthographic chart as a plan, north at the top and east on the right, whatever the hemisphere;
// the rectangular chart as a panorama seen facing the equator, the bearings rising from left to
// right, centred on north for a southern site and on the equator, on south for a northern one.
// Both are the screen's projections mirrored (the screen shows the sky as seen from below, and
// its rectangular chart with the bearings falling to the right), and the affine map from those
// world coordinates (degrees) to the page (PostScript points, y growing downward).
//
// No drawing here: the curves, the grid, the labels and anything drawn under the curves (a
// skyline) find the page point of a direction of the sky through SkyToPage, but for the
// rectangular chart's outlines that run on past its side edges (the skyline's and a window's
// masks), whose unwrapped bearings go through WorldToPage.
#ifndef KORUMBA_LABELLED_CHARTS_CHART_GEOMETRY_H_
#define KORUMBA_LABELLED_CHARTS_CHART_GEOMETRY_H_

#include "charts/curve.h"
#include "labels/label_placer.h"
#include "page/page_geometry.h"
#include "page/paper.h"
#include "sunpath/polar_projection.h"
#include "sunpath/site_description.h"

namespace korumba {

enum class PrintedChartKind { orthographic, rectangular };

// The layout of a page, in points: the margin on every side, the caption's height above the
// chart, and the room the graduations' figures and the compass letters take around the frame.
constexpr double pageMargin = 36;
constexpr double captionHeight = 52;
constexpr double orthographicOuterBand = 40;
constexpr double rectangularSideBand = 34;
constexpr double rectangularBottomBand = 44;
// The graduations' ticks, outward from the frame: every 30 degrees of azimuth and every 10 of
// altitude, and the shorter ones every 10 degrees of azimuth.
constexpr double tickLength = 6;
constexpr double minorTickLength = 3;

// The orthographic chart's point of an entry as a plan: the screen's OrthographicPoint mirrored top
// to bottom, so that north (azimuth 0) is straight up and east (negative azimuth) to the right.
ChartPoint OrthographicPlanPoint(float altitude, float azimuth, float radToDeg);

// The rectangular chart's point of an entry as a panorama facing north: x is the compass
// bearing less 0 (east at 90, west at -90, south at both edges), y the altitude, in degrees:
// the screen's RectangularPoint mirrored left to right.
ChartPoint PanoramaFacingNorthPoint(float altitude, float azimuth, float radToDeg);

// The same panorama facing south: x is the compass bearing less 180 (east at -90, west at
// 90, north at both edges).
ChartPoint PanoramaFacingSouthPoint(float altitude, float azimuth, float radToDeg);

// Returns how the curve rule breaks a printed chart's curves: its projection in the screen's
// single precision (OrthographicPlanPoint, PanoramaFacingNorthPoint or PanoramaFacingSouthPoint),
// whose points only the break tests look at, and the screen's break tests, which a mirror leaves
// as they are; the chart facing south applies them at its own edges, those of the day curves from
// both ends of a step, since there a day curve may leave an edge where on the screen it reaches
// one. The curves are drawn where EntryToPage puts their entries.
CurveStyle PrintedCurveStyle(PrintedChartKind kind, PanoramaFacing facing);

// The place of a chart on its page.
struct ChartGeometry {
  PrintedChartKind kind;
  PanoramaFacing facing;  // rectangular only: the bearing at its centre (PanoramaFacingOf)
  // Orthographic only: the law of the distance from the centre, the site's or the screen's.
  PolarProjection projection;
  // Orthographic only: the compass bearing along which the altitude scale runs from the zenith to
  // the horizon: south (straight down) for a southern site and on the equator, north (straight up)
  // for a northern one, on the side of the pole, away from the noon sun.
  double scaleBearing;
  PageSize page;
  // The world point (0, 0) on the page, and points per world unit across and up. The orthographic
  // chart's world origin is the zenith, one unit one degree of zenith distance; the rectangular
  // chart's is its centre line (north, or south when it faces south) on the horizon.
  PagePoint origin;
  double xScale;
  double yScale;
  // The frame: the horizon circle's bounding box, or the rectangle of azimuths -180 to 180 and
  // altitudes 0 to 90.
  Box frame;
};

// Returns the distance from the centre, in points, of the orthographic chart's points at
// altitudeDegrees under its law: the radius of its ring.
double RingRadius(const ChartGeometry& geometry, double altitudeDegrees);

// Returns the geometry of the chart of site on paper: the frame as large as the page allows with
// room for the caption above it and the graduations' figures around it.
ChartGeometry MakeChartGeometry(PrintedChartKind kind, const Site& site, Paper paper);

// Returns where the chart's labels may go: on the page less half its margin, inside or outside
// the frame and its ticks.
LabelArea LabelAreaOf(const ChartGeometry& geometry);

// Returns the page point of the world point (x, y) of the chart: the one map from the world to
// the page.
PagePoint WorldToPage(const ChartGeometry& geometry, double x, double y);

// Returns the page point of a direction of the sky: altitude and table azimuth in degrees (the
// azimuth from north, negative towards the east; TableAzimuthDegrees gives it for a bearing),
// through the chart's projection, in double precision, the orthographic chart's under its law: the
// one projection from the sky to the page, of the curves, the grid, the labels, the skyline and
// the masks alike.
PagePoint SkyToPage(const ChartGeometry& geometry, double altitudeDegrees, double azimuthDegrees);

// Returns the page point of a table entry, its altitude and azimuth in radians: SkyToPage of
// their degrees by the pass's radToDeg.
PagePoint EntryToPage(const ChartGeometry& geometry, float altitude, float azimuth, float radToDeg);

// Returns the table azimuth in degrees at world x (-180 to 180) across the rectangular chart:
// -x (the centre line north, 0), or on a chart facing south the azimuth opposite to -x (the
// centre line -180, both edges 0).
double RectangularAzimuthAt(const ChartGeometry& geometry, double x);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_CHART_GEOMETRY_H_
