#include "labelled_charts/chart_geometry.h"

#include <cmath>

#include "base/angles.h"
#include "base/arithmetic.h"
#include "charts/orthographic_diagram.h"
#include "charts/rectangular_diagram.h"

namespace korumba {
namespace {

// The turn by 180 degrees of azimuth, which is its own inverse between -180 and 180.
double OppositeAzimuth(double azimuthDegrees) {
  return azimuthDegrees < 0 ? azimuthDegrees + 180 : azimuthDegrees - 180;
}

// The day curve's break test at the edges of the chart centred on south. North turns to the
// edges, so that on a day of noon sun to the north the afternoon leaves an edge where on the
// screen the morning reaches one: the screen's test, which looks at the step's new point, is
// applied from both ends.
bool BreaksDayCurveFacingSouth(ChartPoint previousPoint, ChartPoint point) {
  return BreaksDayCurve(previousPoint, point) || BreaksDayCurve(point, previousPoint);
}

bool FacesSouth(const ChartGeometry& geometry) { return geometry.facing == PanoramaFacing::south; }

}  // namespace

ChartPoint OrthographicPlanPoint(float altitude, float azimuth, float radToDeg) {
  const ChartPoint point = OrthographicPoint(altitude, azimuth, radToDeg);
  return {point.x, -point.y};
}

ChartPoint PanoramaFacingNorthPoint(float altitude, float azimuth, float radToDeg) {
  const ChartPoint point = RectangularPoint(altitude, azimuth, radToDeg);
  return {-point.x, point.y};
}

ChartPoint PanoramaFacingSouthPoint(float altitude, float azimuth, float radToDeg) {
  const ChartPoint point = RectangularPoint(altitude, azimuth, radToDeg);
  return {RoundToSingle(-OppositeAzimuth(point.x)), point.y};
}

// The break tests hold as they are on the mirrored charts: they look only at the size and the
// signs of the steps' x.
CurveStyle PrintedCurveStyle(PrintedChartKind kind, PanoramaFacing facing) {
  if (kind == PrintedChartKind::orthographic) {
    return {OrthographicPlanPoint, orthographicCurveStyle.breaksDayCurve,
            orthographicCurveStyle.breaksHourLine};
  }
  if (facing == PanoramaFacing::north) {
    return {PanoramaFacingNorthPoint, rectangularCurveStyle.breaksDayCurve,
            rectangularCurveStyle.breaksHourLine};
  }
  return {PanoramaFacingSouthPoint, BreaksDayCurveFacingSouth, BreaksHourLine};
}

double RingRadius(const ChartGeometry& geometry, double altitudeDegrees) {
  return geometry.xScale * ProjectedZenithDistance(geometry.projection, 90 - altitudeDegrees);
}

ChartGeometry MakeChartGeometry(PrintedChartKind kind, const Site& site, Paper paper) {
  const PageSize page = PageSizeOf(paper);
  if (kind == PrintedChartKind::orthographic) {
    const double radius = page.height / 2 - pageMargin - orthographicOuterBand;
    const PagePoint centre{page.width / 2, page.height / 2};
    const double scale = radius / 90;
    return {kind,
            PanoramaFacing::north,
            site.projection.value_or(PolarProjection::equidistant),
            site.hemisphere == Hemisphere::north ? 0.0 : 180.0,
            page,
            centre,
            scale,
            scale,
            {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}};
  }
  const Box frame{pageMargin + rectangularSideBand, pageMargin + captionHeight,
                  page.width - pageMargin - rectangularSideBand,
                  page.height - pageMargin - rectangularBottomBand};
  return {kind,
          site.facing,
          PolarProjection::equidistant,
          180,
          page,
          {(frame.left + frame.right) / 2, frame.bottom},
          frame.Width() / 360,
          frame.Height() / 90,
          frame};
}

PagePoint WorldToPage(const ChartGeometry& geometry, double x, double y) {
  return {geometry.origin.x + geometry.xScale * x, geometry.origin.y - geometry.yScale * y};
}

PagePoint SkyToPage(const ChartGeometry& geometry, double altitudeDegrees, double azimuthDegrees) {
  if (geometry.kind == PrintedChartKind::orthographic) {
    const double distance = ProjectedZenithDistance(geometry.projection, 90 - altitudeDegrees);
    const double azimuth = azimuthDegrees * degree;
    return {geometry.origin.x - geometry.xScale * distance * std::sin(azimuth),
            geometry.origin.y - geometry.yScale * distance * std::cos(azimuth)};
  }
  const double x = -(FacesSouth(geometry) ? OppositeAzimuth(azimuthDegrees) : azimuthDegrees);
  return WorldToPage(geometry, x, altitudeDegrees);
}

PagePoint EntryToPage(const ChartGeometry& geometry, float altitude, float azimuth,
                      float radToDeg) {
  return SkyToPage(geometry, static_cast<double>(altitude) * radToDeg,
                   static_cast<double>(azimuth) * radToDeg);
}

double RectangularAzimuthAt(const ChartGeometry& geometry, double x) {
  return (FacesSouth(geometry) ? OppositeAzimuth(-x) : -x) + 0.0;
}

LabelArea LabelAreaOf(const ChartGeometry& geometry) {
  const double edge = pageMargin / 2;
  const bool orthographic = geometry.kind == PrintedChartKind::orthographic;
  return {{edge, edge, geometry.page.width - edge, geometry.page.height - edge},
          orthographic ? LabelArea::FrameShape::circle : LabelArea::FrameShape::rectangle,
          geometry.frame,
          geometry.origin,
          tickLength};
}

}  // namespace korumba
