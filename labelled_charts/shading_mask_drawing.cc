#include "labelled_charts/shading_mask_drawing.h"

#include <cmath>
#include <utility>

#include "base/angles.h"
#include "sunpath/site.h"

namespace korumba {
namespace {

constexpr double maskOpacity = 0.22;
constexpr double facadeLineGrey = 0.25;
constexpr double facadeLineWidth = 1.1;
// The legend's column: as wide as its longest line at the caption's size, its lines as far apart
// as the caption's.
constexpr double legendWidth = 215;
constexpr double legendLineStep = 11;
constexpr double swatchSize = 8;
constexpr double swatchGap = 4;

// The world x of the rectangular chart of a bearing, -180 to 180: the bearing less the one at the
// chart's centre.
double CentredBearing(const ChartGeometry& geometry, double bearing) {
  return WrappedDegrees(bearing - (geometry.facing == PanoramaFacing::north ? 0 : 180));
}

// Adds the closed polygon through points to path.
void AddPolygon(VectorPath& path, const std::vector<PagePoint>& points) {
  path.MoveTo(points.front());
  for (size_t i = 1; i < points.size(); ++i) path.LineTo(points[i]);
  path.Close();
}

// The mask on the orthographic chart, as its projection puts it.
VectorPath OrthographicMask(const ChartGeometry& geometry, const ShadingMask& mask) {
  std::vector<PagePoint> points;
  for (const SkyPoint& point : mask.outline) {
    points.push_back(SkyToPage(geometry, point.altitude, TableAzimuthDegrees(point.bearing)));
  }
  VectorPath path;
  AddPolygon(path, points);
  return path;
}

// The mask on the rectangular chart: its outline with the bearings running on from its first
// point's place on the chart, and again a turn to either side, for the part that passes an edge.
VectorPath RectangularMask(const ChartGeometry& geometry, const ShadingMask& mask) {
  const double firstX = CentredBearing(geometry, mask.outline.front().bearing);
  VectorPath path;
  for (const double turn : {-360.0, 0.0, 360.0}) {
    std::vector<PagePoint> points;
    for (const SkyPoint& point : mask.outline) {
      const double x = firstX + point.bearing - mask.outline.front().bearing + turn;
      points.push_back(WorldToPage(geometry, x, point.altitude));
    }
    AddPolygon(path, points);
  }
  return path;
}

// The page outside the frame, as the holes of a clip that keeps a drawing inside it.
std::vector<Box> OutsideTheFrame(const ChartGeometry& geometry) {
  const Box& frame = geometry.frame;
  const PageSize& page = geometry.page;
  return {{0, 0, page.width, frame.top},
          {0, frame.bottom, page.width, page.height},
          {0, frame.top, frame.left, frame.bottom},
          {frame.right, frame.top, page.width, frame.bottom}};
}

}  // namespace

Colour MaskColour(MaskKind kind) {
  switch (kind) {
    case MaskKind::behindFacade:
      return {0.35, 0.35, 0.35, maskOpacity};
    case MaskKind::overhang:
      return {0.15, 0.40, 0.85, maskOpacity};
    case MaskKind::leftFin:
      return {0.90, 0.50, 0.10, maskOpacity};
    case MaskKind::rightFin:
      return {0.15, 0.60, 0.30, maskOpacity};
  }
  return {0, 0, 0, maskOpacity};
}

std::vector<MaskLegendLine> MaskLegendLayout(const ChartGeometry& geometry, const Facade& facade) {
  std::vector<MaskLegendLine> lines;
  const double left = geometry.page.width - pageMargin - legendWidth;
  double baseline = pageMargin + swatchSize;
  for (const ShadingMask& mask : ShadingMasksOf(facade)) {
    lines.push_back({mask.kind,
                     {left, baseline - swatchSize, left + swatchSize, baseline},
                     {left + swatchSize + swatchGap, baseline}});
    baseline += legendLineStep;
  }
  return lines;
}

void DrawShadingMasks(PageDrawing& drawing, const ChartGeometry& geometry, const Facade& facade) {
  const bool orthographic = geometry.kind == PrintedChartKind::orthographic;
  Clipped inside{orthographic ? std::vector<Box>{} : OutsideTheFrame(geometry), {}};
  for (const ShadingMask& mask : ShadingMasksOf(facade)) {
    inside.items.push_back(FilledPath{
        orthographic ? OrthographicMask(geometry, mask) : RectangularMask(geometry, mask),
        MaskColour(mask.kind)});
  }
  drawing.items.push_back(std::move(inside));
  if (orthographic) {
    // The façade's line: the vertical circle through its edges, a diameter under every law.
    VectorPath line;
    line.MoveTo(SkyToPage(geometry, 0, TableAzimuthDegrees(facade.bearing - 90)));
    line.LineTo(SkyToPage(geometry, 0, TableAzimuthDegrees(facade.bearing + 90)));
    drawing.items.push_back(StrokedPath{std::move(line), Grey(facadeLineGrey), facadeLineWidth});
  }
  for (const MaskLegendLine& line : MaskLegendLayout(geometry, facade)) {
    VectorPath swatch;
    const Box& box = line.swatch;
    swatch.MoveTo({box.left, box.top});
    swatch.LineTo({box.right, box.top});
    swatch.LineTo({box.right, box.bottom});
    swatch.LineTo({box.left, box.bottom});
    swatch.Close();
    drawing.items.push_back(FilledPath{std::move(swatch), MaskColour(line.kind)});
  }
}

}  // namespace korumba
