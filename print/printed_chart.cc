#include "print/printed_chart.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>

#include "print/pdf_writer.h"
#include "print/print_fonts.h"
#include "print/svg_writer.h"
#include "sunpath/site.h"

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

void Line(VectorPath& path, PagePoint from, PagePoint to) {
  path.MoveTo(from);
  path.LineTo(to);
}

void Stroke(PageDrawing& drawing, VectorPath path, double grey, double width) {
  if (!path.empty()) drawing.items.push_back(StrokedPath{std::move(path), Grey(grey), width});
}

void Fill(PageDrawing& drawing, VectorPath path, double grey) {
  if (!path.empty()) drawing.items.push_back(FilledPath{std::move(path), Grey(grey)});
}

PagePoint Along(PagePoint from, PagePoint direction, double distance) {
  return {from.x + direction.x * distance, from.y + direction.y * distance};
}

// The altitude rings, the bearing lines every 30 degrees and the altitude scale along the
// meridian, from the zenith to the horizon on the side of its figures.
// The altitude rings, the bearing lines every 30 degrees and the altitude scale along the
// meridian, from the zenith to the horizon on the side of its figures.
void DrawPolarGrid(PageDrawing& drawing, const ChartGeometry& geometry) {
  const PagePoint centre = geometry.origin;
  VectorPath grid;
  for (int altitude = 10; altitude < 90; altitude += 10) {
    grid.AddCircle(centre, geometry.xScale * (90 - altitude));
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
  zenith.AddCircle(centre, dotRadius);
  Fill(drawing, std::move(zenith), 0);
}

// The horizon circle and its ticks.
void DrawPolarFrame(PageDrawing& drawing, const ChartGeometry& geometry) {
  const PagePoint centre = geometry.origin;
  const double radius = geometry.frame.Width() / 2;
  VectorPath frame;
  frame.AddCircle(centre, radius);
  for (int bearing = 0; bearing < 360; bearing += 10) {
    const PagePoint horizon = SkyToPage(geometry, 0, TableAzimuthDegrees(bearing));
    const PagePoint outward{(horizon.x - centre.x) / radius, (horizon.y - centre.y) / radius};
    Line(frame, horizon, Along(horizon, outward, bearing % 30 == 0 ? tickLength : minorTickLength));
  }
  Stroke(drawing, std::move(frame), 0, frameWidth);
}

double RectangularX(const ChartGeometry& geometry, int x) {
  return geometry.origin.x + geometry.xScale * x;
}

double RectangularY(const ChartGeometry& geometry, int altitude) {
  return geometry.origin.y - geometry.yScale * altitude;
}

// The fine lines every 10 degrees of bearing, the lines every 30 and every 10 of altitude.
void DrawRectangularGrid(PageDrawing& drawing, const ChartGeometry& geometry) {
  const Box& frame = geometry.frame;
  VectorPath fine;
  for (int x = -170; x < 180; x += 10) {
    if (x % 30 != 0) {
      Line(fine, {RectangularX(geometry, x), frame.top}, {RectangularX(geometry, x), frame.bottom});
    }
  }
  Stroke(drawing, std::move(fine), fineGridGrey, gridWidth);
  VectorPath grid;
  for (int x = -150; x < 180; x += 30) {
    Line(grid, {RectangularX(geometry, x), frame.top}, {RectangularX(geometry, x), frame.bottom});
  }
  for (int altitude = 10; altitude < 90; altitude += 10) {
    const double y = RectangularY(geometry, altitude);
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
    const double pageX = RectangularX(geometry, x);
    Line(frame, {pageX, box.bottom}, {pageX, box.bottom + length});
    Line(frame, {pageX, box.top}, {pageX, box.top - length});
  }
  for (int altitude = 0; altitude <= 90; altitude += 10) {
    const double y = RectangularY(geometry, altitude);
    Line(frame, {box.left - tickLength, y}, {box.left, y});
    Line(frame, {box.right, y}, {box.right + tickLength, y});
  }
  Stroke(drawing, std::move(frame), 0, frameWidth);
}

// Keeps what is drawn up to the matching ClipEnd off the labels' boxes and a margin round them.
void ClipOutLabels(PageDrawing& drawing, const std::vector<PlacedLabel>& labels) {
  ClipBegin clip;
  for (const PlacedLabel& label : labels) clip.holes.push_back(Grown(label.box, labelCutMargin));
  drawing.items.push_back(std::move(clip));
}

// Draws the pieces of curves in one stroke and their dots (pieces of one point) in one fill:
// fewer operations, and so smaller files, where the drawing is clipped.
void DrawPieces(PageDrawing& drawing, const std::vector<const PageCurve*>& curves, double grey,
                double width) {
  VectorPath lines;
  VectorPath dots;
  for (const PageCurve* curve : curves) {
    for (const auto& piece : *curve) {
      if (piece.size() == 1) {
        dots.AddCircle(piece[0], dotRadius);
        continue;
      }
      lines.MoveTo(piece[0]);
      for (size_t i = 1; i < piece.size(); ++i) lines.LineTo(piece[i]);
    }
  }
  Stroke(drawing, std::move(lines), grey, width);
  Fill(drawing, std::move(dots), grey);
}

void DrawLabels(PageDrawing& drawing, const std::vector<PlacedLabel>& labels) {
  for (const PlacedLabel& label : labels) {
    const LabelFont font = FontOf(label.kind);
    drawing.items.push_back(TextRun{label.text, font.bold, font.size, label.origin, Grey(0)});
  }
}

// The PDF's creation date: SOURCE_DATE_EPOCH in UTC when it holds a whole number of seconds from
// 1970 to 9999, as reproducible builds set it; else none, so that the same chart is the same file
// whenever it is made.
std::string PdfCreationDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || !*epoch) return "";
  const std::string_view text = epoch;
  long long seconds = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || seconds < 0 ||
      seconds > 253402300799) {
    return "";
  }
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm calendar;
  gmtime_r(&time, &calendar);
  std::array<char, 32> date;
  std::strftime(date.data(), date.size(), "D:%Y%m%d%H%M%SZ", &calendar);
  return date.data();
}

}  // namespace

TextSize MeasureLabelText(const std::string& text, LabelKind kind) {
  const LabelFont font = FontOf(kind);
  const PrintFace& face = PrintFontFace(font.bold);
  return {TextAdvance(face, text, font.size), face.Ascent() * font.size,
          face.Descent() * font.size};
}

PrintedChart LayOutPrintedChart(PrintedChartKind kind, const SunPathTable& table,
                                const PassValues& values, float latitudeDegrees, Paper paper,
                                const std::optional<ClockYear>& clock) {
  PrintedChart chart{MakeChartGeometry(kind, latitudeDegrees, paper), {}, {}};
  chart.curves = ComputePageCurves(chart.geometry, table, values.radToDeg, latitudeDegrees, clock);
  chart.labels = PlaceLabels(chart.geometry, chart.curves, table, values, latitudeDegrees,
                             MeasureLabelText, clock);
  return chart;
}

PageDrawing DrawPrintedChart(const PrintedChart& chart, const ChartUnderlay& underlay) {
  const ChartGeometry& geometry = chart.geometry;
  const bool polar = geometry.kind == PrintedChartKind::polar;
  PageDrawing drawing{geometry.page, {}, polar ? "Carta polar" : "Carta rectangular"};
  for (const PlacedLabel& label : chart.labels) {
    if (label.kind == LabelKind::title) drawing.title += std::string(" \u00b7 ") + label.text;
  }
  // The grid, the meridian's scale and the hour lines stop short at the labels; the underlay
  // (a light fill), the frame and the day curves, which no label crosses, are drawn whole.
  ClipOutLabels(drawing, chart.labels);
  if (polar) {
    DrawPolarGrid(drawing, geometry);
  } else {
    DrawRectangularGrid(drawing, geometry);
  }
  drawing.items.push_back(ClipEnd{});
  if (underlay) underlay(drawing, geometry);
  ClipOutLabels(drawing, chart.labels);
  std::vector<const PageCurve*> hourLines;
  for (const PageHourLine& line : chart.curves.hourLines) hourLines.push_back(&line.pieces);
  DrawPieces(drawing, hourLines, hourLineGrey, hourLineWidth);
  drawing.items.push_back(ClipEnd{});
  if (polar) {
    DrawPolarFrame(drawing, geometry);
  } else {
    DrawRectangularFrame(drawing, geometry);
  }
  std::vector<const PageCurve*> dayCurves;
  for (const PageCurve& curve : chart.curves.dayCurves) dayCurves.push_back(&curve);
  DrawPieces(drawing, dayCurves, 0, dayCurveWidth);
  DrawLabels(drawing, chart.labels);
  return drawing;
}

std::string RenderPrintedChart(const PrintedChart& chart, PrintFormat format,
                               const ChartUnderlay& underlay) {
  return WritePrintedChart(DrawPrintedChart(chart, underlay), format);
}

std::string WritePrintedChart(const PageDrawing& drawing, PrintFormat format) {
  const PrintFaces faces = PrintFontFaces();
  if (format == PrintFormat::svg) return WriteSvg(drawing, faces);
  return WritePdf(drawing, faces, {"korumba " KORUMBA_VERSION, PdfCreationDate()});
}

}  // namespace korumba
