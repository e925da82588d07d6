#include "labelled_charts/skyline_silhouette.h"

#include <algorithm>
#include <utility>

#include "sunpath/site.h"

namespace korumba {
namespace {

// On the orthographic chart a straight line in bearing and altitude is a curve; a quarter of a
// degree keeps the chord within a hundredth of a point of it on any paper.
constexpr double bearingStep = 0.25;
// The ground, in a light earth colour that prints as a light grey: the fill lets the graduations
// show through, and the outline stays lighter than the curves' ink.
constexpr double fillRed = 0.55, fillGreen = 0.45, fillBlue = 0.35, fillAlpha = 0.35;
constexpr double outlineRed = 0.70, outlineGreen = 0.58, outlineBlue = 0.45;
constexpr double outlineWidth = 0.6;

PagePoint PointOf(const ChartGeometry& geometry, const Skyline& skyline, double bearing) {
  return SkyToPage(geometry, skyline.AltitudeAt(bearing), TableAzimuthDegrees(bearing));
}

std::vector<PagePoint> OrthographicOutline(const ChartGeometry& geometry, const Skyline& skyline) {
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

void AddPolyline(VectorPath& path, const std::vector<PagePoint>& points) {
  for (const PagePoint& point : points) {
    if (path.empty()) {
      path.MoveTo(point);
    } else {
      path.LineTo(point);
    }
  }
}

}  // namespace

std::vector<PagePoint> SkylineOutline(const ChartGeometry& geometry, const Skyline& skyline) {
  return geometry.kind == PrintedChartKind::orthographic ? OrthographicOutline(geometry, skyline)
                                                         : RectangularOutline(geometry, skyline);
}

void DrawSkylineSilhouette(PageDrawing& drawing, const ChartGeometry& geometry,
                           const Skyline& skyline) {
  const std::vector<PagePoint> outline = SkylineOutline(geometry, skyline);
  const bool orthographic = geometry.kind == PrintedChartKind::orthographic;
  VectorPath ground;
  AddPolyline(ground, outline);
  if (orthographic) {
    ground.Close();
    // The horizon circle as a second ring: even-odd fills what lies between the two.
    AddCircle(ground, geometry.origin, geometry.frame.Width() / 2);
  } else {
    ground.LineTo({geometry.frame.right, geometry.frame.bottom});
    ground.LineTo({geometry.frame.left, geometry.frame.bottom});
    ground.Close();
  }
  drawing.items.push_back(
      FilledPath{std::move(ground), {fillRed, fillGreen, fillBlue, fillAlpha}, orthographic});
  VectorPath line;
  AddPolyline(line, outline);
  if (orthographic) line.Close();
  drawing.items.push_back(
      StrokedPath{std::move(line), {outlineRed, outlineGreen, outlineBlue}, outlineWidth});
}

}  // namespace korumba
