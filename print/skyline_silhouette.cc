#include "print/skyline_silhouette.h"

#include <algorithm>
#include <numbers>

#include "sunpath/site.h"

namespace korumba {
namespace {

// On the polar chart a straight line in bearing and altitude is a curve; a quarter of a degree
// keeps the chord within a hundredth of a point of it on any paper.
constexpr double bearingStep = 0.25;
// The ground, in a light earth colour that prints as a light grey: the fill lets the graduations
// show through, and the outline stays lighter than the curves' ink.
constexpr double fillRed = 0.55, fillGreen = 0.45, fillBlue = 0.35, fillAlpha = 0.35;
constexpr double outlineRed = 0.70, outlineGreen = 0.58, outlineBlue = 0.45;
constexpr double outlineWidth = 0.6;

PagePoint PointOf(const ChartGeometry& geometry, const Skyline& skyline, double bearing) {
  return SkyToPage(geometry, skyline.AltitudeAt(bearing), TableAzimuthDegrees(bearing));
}

std::vector<PagePoint> PolarOutline(const ChartGeometry& geometry, const Skyline& skyline) {
  std::vector<double> bearings;
  for (int step = 0; step * bearingStep < 360; ++step) bearings.push_back(step * bearingStep);
  for (const SkylinePoint& point : skyline.points()) bearings.push_back(point.bearing);
  std::sort(bearings.begin(), bearings.end());
  std::vector<PagePoint> outline;
  for (const double bearing : bearings) outline.push_back(PointOf(geometry, skyline, bearing));
  return outline;
}

// Straight across the rectangular chart: its points, between the two edges of the frame.
std::vector<PagePoint> RectangularOutline(const ChartGeometry& geometry, const Skyline& skyline) {
  std::vector<PagePoint> outline;
  for (const double edge : {-180.0, 180.0}) {
    const double bearing = CompassBearingOfDegrees(RectangularAzimuthAt(geometry, edge));
    outline.push_back(ToPage(
        geometry, {static_cast<float>(edge), static_cast<float>(skyline.AltitudeAt(bearing))}));
  }
  for (const SkylinePoint& point : skyline.points()) {
    outline.push_back(PointOf(geometry, skyline, point.bearing));
  }
  // A point at the bearing of the edges lands on the right edge, at the edge's own altitude.
  std::stable_sort(outline.begin(), outline.end(),
                   [](const PagePoint& a, const PagePoint& b) { return a.x < b.x; });
  return outline;
}

void AddPolyline(cairo_t* cr, const std::vector<PagePoint>& points) {
  for (const PagePoint& point : points) cairo_line_to(cr, point.x, point.y);
}

}  // namespace

std::vector<PagePoint> SkylineOutline(const ChartGeometry& geometry, const Skyline& skyline) {
  return geometry.kind == PrintedChartKind::polar ? PolarOutline(geometry, skyline)
                                                  : RectangularOutline(geometry, skyline);
}

void DrawSkylineSilhouette(cairo_t* cr, const ChartGeometry& geometry, const Skyline& skyline) {
  const std::vector<PagePoint> outline = SkylineOutline(geometry, skyline);
  cairo_save(cr);
  cairo_new_path(cr);
  AddPolyline(cr, outline);
  if (geometry.kind == PrintedChartKind::polar) {
    cairo_close_path(cr);
    // The horizon circle as a second ring: even-odd fills what lies between the two.
    cairo_new_sub_path(cr);
    cairo_arc(cr, geometry.origin.x, geometry.origin.y, geometry.frame.Width() / 2, 0,
              2 * std::numbers::pi);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  } else {
    cairo_line_to(cr, geometry.frame.right, geometry.frame.bottom);
    cairo_line_to(cr, geometry.frame.left, geometry.frame.bottom);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, fillRed, fillGreen, fillBlue, fillAlpha);
  cairo_fill(cr);
  AddPolyline(cr, outline);
  if (geometry.kind == PrintedChartKind::polar) cairo_close_path(cr);
  cairo_set_source_rgb(cr, outlineRed, outlineGreen, outlineBlue);
  cairo_set_line_width(cr, outlineWidth);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace korumba
