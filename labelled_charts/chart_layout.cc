#include "labelled_charts/chart_layout.h"

#include <optional>
#include <string>
#include <utility>

#include "fonts/font_files.h"
#include "labelled_charts/chart_labels.h"

namespace korumba {
namespace {

// Greys of the drawing, from the lightest: the grid under everything, the hour lines, the ink of
// the frame, the day curves and the texts.
constexpr double gridGrey = 0.8;
constexpr double fineGridGrey = 0.9;
constexpr double hourLineGrey = 0.2;
constexpr double frameWidth = 0.9;
constexpr double gridWidth = 0.4;
constexpr double hourLineWidth = 0.75;
constexpr double dayCurveWidth = 1.2;
constexpr double dotRadius = 1.4;
constexpr int solarNoonHour = 12;
// The dashes of the clock's hours kept at the year's other offsets, in points.
constexpr double otherOffsetDash = 2.5;

void Line(VectorPath& path, PagePoint from, PagePoint to) {
  path.MoveTo(from);
  path.LineTo(to);
}

void Stroke(PageDrawing& drawing, VectorPath path, double grey, double width, double dash = 0) {
  if (!path.empty()) {
    drawing.items.push_back(StrokedPath{std::move(path), Grey(grey), width, dash});
  }
}

void Fill(PageDrawing& drawing, VectorPath path, double grey) {
  if (!path.empty()) drawing.items.push_back(FilledPath{std::move(path), Grey(grey)});
}

PagePoint Along(PagePoint from, PagePoint direction, double distance) {
  return {from.x + direction.x * distance, from.y + direction.y * distance};
}

// The altitude rings, the bearing lines every 30 degrees and the altitude scale along the
// meridian, from the zenith to the horizon on the side of its figures.
void DrawOrthographicGrid(PageDrawing& drawing, const ChartGeometry& geometry) {
  const PagePoint centre = geometry.origin;
  VectorPath grid;
  for (int altitude = 10; altitude < 90; altitude += 10) {
    AddCircle(grid, centre, RingRadius(geometry, altitude));
  }
  for (int bearing = 0; bearing < 360; bearing += 30) {
    Line(grid, SkyToPage(geometry, 80, TableAzimuthDegrees(bearing)),
         SkyToPage(geometry, 0, TableAzimuthDegrees(bearing)));
  }
  Stroke(drawing, std::move(grid), gridGrey, gridWidth);

  const double scaleAzimuth = TableAzimuthDegrees(geometry.scaleBearing);
  VectorPath scale;
  Line(scale, centre, SkyToPage(geometry, 0, scaleAzimuth));
  for (int altitude = 10; altitude < 90; altitude += 10) {
    const PagePoint point = SkyToPage(geometry, altitude, scaleAzimuth);
    Line(scale, {point.x - 2, point.y}, {point.x + 2, point.y});
  }
  Stroke(drawing, std::move(scale), 0, hourLineWidth);
  VectorPath zenith;
  AddCircle(zenith, centre, dotRadius);
  Fill(drawing, std::move(zenith), 0);
}

// The horizon circle and its ticks.
void DrawOrthographicFrame(PageDrawing& drawing, const ChartGeometry& geometry) {
  const PagePoint centre = geometry.origin;
  const double radius = geometry.frame.Width() / 2;
  VectorPath frame;
  AddCircle(frame, centre, radius);
  for (int bearing = 0; bearing < 360; bearing += 10) {
    const PagePoint horizon = SkyToPage(geometry, 0, TableAzimuthDegrees(bearing));
    const PagePoint outward{(horizon.x - centre.x) / radius, (horizon.y - centre.y) / radius};
    Line(frame, horizon, Along(horizon, outward, bearing % 30 == 0 ? tickLength : minorTickLength));
  }
  Stroke(drawing, std::move(frame), 0, frameWidth);
}

// The page x of a world x of the rectangular chart, and the page y of an altitude.
double PageX(const ChartGeometry& geometry, int x) { return WorldToPage(geometry, x, 0).x; }
double PageY(const ChartGeometry& geometry, int altitude) {
  return WorldToPage(geometry, 0, altitude).y;
}

// The fine lines every 10 degrees of bearing, the lines every 30 and every 10 of altitude.
void DrawRectangularGrid(PageDrawing& drawing, const ChartGeometry& geometry) {
  const Box& frame = geometry.frame;
  VectorPath fine;
  for (int x = -170; x < 180; x += 10) {
    if (x % 30 != 0) {
      Line(fine, {PageX(geometry, x), frame.top}, {PageX(geometry, x), frame.bottom});
    }
  }
  Stroke(drawing, std::move(fine), fineGridGrey, gridWidth);
  VectorPath grid;
  for (int x = -150; x < 180; x += 30) {
    Line(grid, {PageX(geometry, x), frame.top}, {PageX(geometry, x), frame.bottom});
  }
  for (int altitude = 10; altitude < 90; altitude += 10) {
    const double y = PageY(geometry, altitude);
    Line(grid, {frame.left, y}, {frame.right, y});
  }
  Stroke(drawing, std::move(grid), gridGrey, gridWidth);
}

// The frame and its outward ticks.
void DrawRectangularFrame(PageDrawing& drawing, const ChartGeometry& geometry) {
  const Box& box = geometry.frame;
  VectorPath frame;
  frame.MoveTo({box.left, box.top});
  frame.LineTo({box.right, box.top});
  frame.LineTo({box.right, box.bottom});
  frame.LineTo({box.left, box.bottom});
  frame.Close();
  for (int x = -180; x <= 180; x += 10) {
    const double length = x % 30 == 0 ? tickLength : minorTickLength;
    const double pageX = PageX(geometry, x);
    Line(frame, {pageX, box.bottom}, {pageX, box.bottom + length});
    Line(frame, {pageX, box.top}, {pageX, box.top - length});
  }
  for (int altitude = 0; altitude <= 90; altitude += 10) {
    const double y = PageY(geometry, altitude);
    Line(frame, {box.left - tickLength, y}, {box.left, y});
    Line(frame, {box.right, y}, {box.right + tickLength, y});
  }
  Stroke(drawing, std::move(frame), 0, frameWidth);
}

// Adds to drawing what draw draws, kept off the labels' boxes and a margin round them.
template <typename Draw>
void ClipOutLabels(PageDrawing& drawing, const std::vector<PlacedLabel>& labels, Draw draw) {
  PageDrawing clipped{drawing.page, {}};
  draw(clipped);
  Clipped clip{{}, std::move(clipped.items)};
  for (const PlacedLabel& label : labels) clip.holes.push_back(Grown(label.box, labelCutMargin));
  drawing.items.push_back(std::move(clip));
}

// Draws the pieces of curves in one stroke and their dots (pieces of one point) in one fill:
// fewer operations, and so smaller files, where the drawing is clipped.
void DrawPieces(PageDrawing& drawing, const std::vector<const PageCurve*>& curves, double grey,
                double width, double dash = 0) {
  VectorPath lines;
  VectorPath dots;
  for (const PageCurve* curve : curves) {
    for (const auto& piece : *curve) {
      if (piece.size() == 1) {
        AddCircle(dots, piece[0], dotRadius);
        continue;
      }
      lines.MoveTo(piece[0]);
      for (size_t i = 1; i < piece.size(); ++i) lines.LineTo(piece[i]);
    }
  }
  Stroke(drawing, std::move(lines), grey, width, dash);
  Fill(drawing, std::move(dots), grey);
}

void DrawLabels(PageDrawing& drawing, const std::vector<PlacedLabel>& labels) {
  for (const PlacedLabel& label : labels) {
    const LabelFont font = FontOf(label.kind);
    drawing.items.push_back(TextRun{label.text, font.bold, font.size, label.origin, Grey(0)});
  }
}

// The size of text in the font of labels of kind (FontOf), unhinted, as the writers draw it.
TextSize MeasureLabelText(const std::string& text, LabelKind kind) {
  const LabelFont font = FontOf(kind);
  const FontFace& face = PrintFontFace(font.bold);
  return {TextAdvance(face, text, font.size), face.Ascent() * font.size,
          face.Descent() * font.size};
}

}  // namespace

PageCurves ComputePageCurves(const ChartGeometry& geometry, const Site& site,
                             const SunPathTable& table, const ClockSky* clockSky,
                             const DatedCurveSky* curveSky) {
  const float radToDeg = site.values.radToDeg;
  std::optional<DatedCurveSky> own;
  if (!curveSky && !site.curveDates.empty()) {
    own = ComputeDatedCurveSky(site.values, site.curveDates);
    curveSky = &*own;
  }
  PageDayCurves dayCurves = DayCurvesOnPage(geometry, table, radToDeg, curveSky);
  PageCurves curves{std::move(dayCurves.curves), {}, std::move(dayCurves.apart)};
  // By the clock, the meridian of solar noon and the clock's hours; else the solar hours.
  if (site.clock) {
    curves.hourLines.push_back(
        SolarHourLineOnPage(geometry, table, radToDeg, curveSky, solarNoonHour));
    for (PageHourLine& line : ClockHourLinesOnPage(geometry, *clockSky, radToDeg)) {
      curves.hourLines.push_back(std::move(line));
    }
  } else {
    curves.hourLines = SolarHourLinesOnPage(geometry, table, radToDeg, curveSky);
  }
  return curves;
}

PrintedChart LayOutPrintedChart(PrintedChartKind kind, const Site& site, const SunPathTable& table,
                                Paper paper, const ClockSky* clockSky,
                                const DatedCurveSky* curveSky) {
  PrintedChart chart{MakeChartGeometry(kind, site, paper), {}, {}};
  chart.curves = ComputePageCurves(chart.geometry, site, table, clockSky, curveSky);
  chart.labels = PlaceLabels(chart.geometry, chart.curves, site, table, MeasureLabelText);
  return chart;
}

PageDrawing DrawPrintedChart(const PrintedChart& chart, const ChartUnderlay& underlay) {
  const ChartGeometry& geometry = chart.geometry;
  const bool orthographic = geometry.kind == PrintedChartKind::orthographic;
  PageDrawing drawing{geometry.page, {}, orthographic ? "Carta polar" : "Carta rectangular"};
  for (const PlacedLabel& label : chart.labels) {
    if (label.kind == LabelKind::title) drawing.title += std::string(" \u00b7 ") + label.text;
  }
  // The grid, the meridian's scale and the hour lines stop short at the labels; the underlay
  // (a light fill), the frame and the day curves, which no label crosses, are drawn whole.
  ClipOutLabels(drawing, chart.labels, [&](PageDrawing& clipped) {
    if (orthographic) {
      DrawOrthographicGrid(clipped, geometry);
    } else {
      DrawRectangularGrid(clipped, geometry);
    }
  });
  if (underlay) underlay(drawing, geometry);
  ClipOutLabels(drawing, chart.labels, [&](PageDrawing& clipped) {
    DrawPieces(clipped, HourLinePieces(chart.curves, false), hourLineGrey, hourLineWidth);
    DrawPieces(clipped, HourLinePieces(chart.curves, true), hourLineGrey, hourLineWidth,
               otherOffsetDash);
  });
  if (orthographic) {
    DrawOrthographicFrame(drawing, geometry);
  } else {
    DrawRectangularFrame(drawing, geometry);
  }
  DrawPieces(drawing, DayCurvePieces(chart.curves), 0, dayCurveWidth);
  DrawLabels(drawing, chart.labels);
  return drawing;
}

}  // namespace korumba
