#include "print/printed_chart.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>

#include "base/system_error.h"
#include "print/print_fonts.h"
#include "sunpath/site.h"

namespace korumba {
namespace {

constexpr double pi = 3.14159265358979323846;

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

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

void CheckStatus(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw SystemError(SystemErrorMessage("dibujar", "la carta", cairo_status_to_string(status)));
  }
}

void SetFont(cairo_t* cr, LabelKind kind) {
  const LabelFont font = FontOf(kind);
  cairo_set_font_face(cr, PrintCairoFontFace(font.bold));
  cairo_set_font_size(cr, font.size);
}

// The font's own advances, unhinted, as the PDF and SVG surfaces draw them: an image surface would
// otherwise round each glyph's advance to its whole pixels, and a label measured on one surface
// would be drawn wider or narrower on another. The labels are drawn with these, and measured with
// the same advances (print_face.h).
void SetUnhintedFontOptions(cairo_t* cr) {
  const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
      cairo_font_options_create(), cairo_font_options_destroy);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options.get());
}

void SetGrey(cairo_t* cr, double grey) { cairo_set_source_rgb(cr, grey, grey, grey); }

void Line(cairo_t* cr, PagePoint from, PagePoint to) {
  cairo_move_to(cr, from.x, from.y);
  cairo_line_to(cr, to.x, to.y);
}

PagePoint Along(PagePoint from, PagePoint direction, double distance) {
  return {from.x + direction.x * distance, from.y + direction.y * distance};
}

// The altitude rings, the bearing lines every 30 degrees and the altitude scale along the
// meridian, from the zenith to the horizon on the side of its figures.
void DrawPolarGrid(cairo_t* cr, const ChartGeometry& geometry) {
  const PagePoint centre = geometry.origin;
  cairo_set_line_width(cr, gridWidth);
  SetGrey(cr, gridGrey);
  for (int altitude = 10; altitude < 90; altitude += 10) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, geometry.xScale * (90 - altitude), 0, 2 * pi);
  }
  for (int bearing = 0; bearing < 360; bearing += 30) {
    Line(cr, SkyToPage(geometry, 80, TableAzimuthDegrees(bearing)),
         SkyToPage(geometry, 0, TableAzimuthDegrees(bearing)));
  }
  cairo_stroke(cr);

  SetGrey(cr, 0);
  const double scaleAzimuth = TableAzimuthDegrees(geometry.scaleBearing);
  cairo_set_line_width(cr, hourLineWidth);
  Line(cr, centre, SkyToPage(geometry, 0, scaleAzimuth));
  for (int altitude = 10; altitude < 90; altitude += 10) {
    const PagePoint point = SkyToPage(geometry, altitude, scaleAzimuth);
    Line(cr, {point.x - 2, point.y}, {point.x + 2, point.y});
  }
  cairo_stroke(cr);
  cairo_arc(cr, centre.x, centre.y, dotRadius, 0, 2 * pi);
  cairo_fill(cr);
}

// The horizon circle and its ticks.
void DrawPolarFrame(cairo_t* cr, const ChartGeometry& geometry) {
  const PagePoint centre = geometry.origin;
  const double radius = geometry.frame.Width() / 2;
  SetGrey(cr, 0);
  cairo_set_line_width(cr, frameWidth);
  cairo_new_sub_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * pi);
  for (int bearing = 0; bearing < 360; bearing += 10) {
    const PagePoint horizon = SkyToPage(geometry, 0, TableAzimuthDegrees(bearing));
    const PagePoint outward{(horizon.x - centre.x) / radius, (horizon.y - centre.y) / radius};
    Line(cr, horizon, Along(horizon, outward, bearing % 30 == 0 ? tickLength : minorTickLength));
  }
  cairo_stroke(cr);
}

double RectangularX(const ChartGeometry& geometry, int x) {
  return geometry.origin.x + geometry.xScale * x;
}

double RectangularY(const ChartGeometry& geometry, int altitude) {
  return geometry.origin.y - geometry.yScale * altitude;
}

// The fine lines every 10 degrees of bearing, the lines every 30 and every 10 of altitude.
void DrawRectangularGrid(cairo_t* cr, const ChartGeometry& geometry) {
  const Box& frame = geometry.frame;
  cairo_set_line_width(cr, gridWidth);
  SetGrey(cr, fineGridGrey);
  for (int x = -170; x < 180; x += 10) {
    if (x % 30 != 0) {
      Line(cr, {RectangularX(geometry, x), frame.top}, {RectangularX(geometry, x), frame.bottom});
    }
  }
  cairo_stroke(cr);
  SetGrey(cr, gridGrey);
  for (int x = -150; x < 180; x += 30) {
    Line(cr, {RectangularX(geometry, x), frame.top}, {RectangularX(geometry, x), frame.bottom});
  }
  for (int altitude = 10; altitude < 90; altitude += 10) {
    const double y = RectangularY(geometry, altitude);
    Line(cr, {frame.left, y}, {frame.right, y});
  }
  cairo_stroke(cr);
}

// The frame and its outward ticks.
void DrawRectangularFrame(cairo_t* cr, const ChartGeometry& geometry) {
  const Box& frame = geometry.frame;
  SetGrey(cr, 0);
  cairo_set_line_width(cr, frameWidth);
  cairo_rectangle(cr, frame.left, frame.top, frame.Width(), frame.Height());
  for (int x = -180; x <= 180; x += 10) {
    const double length = x % 30 == 0 ? tickLength : minorTickLength;
    const double pageX = RectangularX(geometry, x);
    Line(cr, {pageX, frame.bottom}, {pageX, frame.bottom + length});
    Line(cr, {pageX, frame.top}, {pageX, frame.top - length});
  }
  for (int altitude = 0; altitude <= 90; altitude += 10) {
    const double y = RectangularY(geometry, altitude);
    Line(cr, {frame.left - tickLength, y}, {frame.left, y});
    Line(cr, {frame.right, y}, {frame.right + tickLength, y});
  }
  cairo_stroke(cr);
}

// Keeps what is drawn next off the labels' boxes and a margin round them: the page with a hole
// for each box, filled even-odd.
void ClipOutLabels(cairo_t* cr, const PageSize& page, const std::vector<PlacedLabel>& labels) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, page.width, page.height);
  for (const PlacedLabel& label : labels) {
    const Box box = Grown(label.box, labelCutMargin);
    cairo_rectangle(cr, box.left, box.top, box.Width(), box.Height());
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Adds to the path a line through the points of each piece of curve of more than one point.
void AddLines(cairo_t* cr, const PageCurve& curve) {
  for (const auto& piece : curve) {
    if (piece.size() == 1) continue;
    cairo_move_to(cr, piece[0].x, piece[0].y);
    for (size_t i = 1; i < piece.size(); ++i) cairo_line_to(cr, piece[i].x, piece[i].y);
  }
}

// Adds to the path a dot for each piece of curve of one point.
void AddDots(cairo_t* cr, const PageCurve& curve) {
  for (const auto& piece : curve) {
    if (piece.size() != 1) continue;
    cairo_new_sub_path(cr);
    cairo_arc(cr, piece[0].x, piece[0].y, dotRadius, 0, 2 * pi);
  }
}

// Draws the pieces of curves in one stroke and one fill: fewer operations, and so smaller files,
// where the drawing is clipped.
void DrawPieces(cairo_t* cr, const std::vector<const PageCurve*>& curves) {
  for (const PageCurve* curve : curves) AddLines(cr, *curve);
  cairo_stroke(cr);
  for (const PageCurve* curve : curves) AddDots(cr, *curve);
  cairo_fill(cr);
}

void DrawLabels(cairo_t* cr, const std::vector<PlacedLabel>& labels) {
  SetGrey(cr, 0);
  for (const PlacedLabel& label : labels) {
    SetFont(cr, label.kind);
    cairo_move_to(cr, label.origin.x, label.origin.y);
    cairo_show_text(cr, label.text.c_str());
  }
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void AppendNumber(std::string& text, double value) {
  std::array<char, 32> digits;
  const auto result =
      std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, 2);
  text.append(digits.data(), result.ptr);
}

void AppendEscaped(std::string& text, std::string_view raw) {
  for (const char c : raw) {
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      default:
        text += c;
    }
  }
}

// cairo writes text into SVG as glyph outlines. The labels go in once more as text elements,
// without ink, so that the picture can be searched and its texts read.
void AddTextLayer(std::string& svg, const std::vector<PlacedLabel>& labels) {
  const size_t end = svg.rfind("</svg>");
  if (end == std::string::npos) {
    throw SystemError(SystemErrorMessage("dibujar", "la carta", "SVG sin </svg>"));
  }
  std::string layer = "<g fill-opacity=\"0\" font-family=\"DejaVu Sans\">\n";
  for (const PlacedLabel& label : labels) {
    const LabelFont font = FontOf(label.kind);
    layer += "<text x=\"";
    AppendNumber(layer, label.origin.x);
    layer += "\" y=\"";
    AppendNumber(layer, label.origin.y);
    layer += "\" font-size=\"";
    AppendNumber(layer, font.size);
    layer += font.bold ? "\" font-weight=\"bold\">" : "\">";
    AppendEscaped(layer, label.text);
    layer += "</text>\n";
  }
  layer += "</g>\n";
  svg.insert(end, layer);
}

// The PDF's creation date as cairo takes it: SOURCE_DATE_EPOCH in UTC when it holds a whole
// number of seconds from 1970 to 9999, as reproducible builds set it; else none, which cairo takes
// as "" (so that the same chart is the same file whenever it is made).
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
  std::strftime(date.data(), date.size(), "%Y-%m-%dT%H:%M:%SZ", &calendar);
  return date.data();
}

// cairo names an SVG's drawing after a count of every surface the process has made
// (id="surface29"); it is named surface1 here, so that a chart's SVG does not depend on what was
// drawn before it.
void NumberSurfaceOnce(std::string& svg) {
  constexpr std::string_view marker = "id=\"surface";
  const size_t start = svg.find(marker);
  if (start == std::string::npos) return;
  const size_t digits = start + marker.size();
  const size_t end = svg.find_first_not_of("0123456789", digits);
  if (end == std::string::npos || end == digits) return;
  const std::string name = "surface" + svg.substr(digits, end - digits);
  for (size_t at = svg.find(name); at != std::string::npos; at = svg.find(name, at + 1)) {
    const size_t after = at + name.size();
    if (after < svg.size() && std::isdigit(static_cast<unsigned char>(svg[after]))) continue;
    svg.replace(at, name.size(), "surface1");
  }
}

Surface MakeSurface(PrintFormat format, const PageSize& page, double pixelsPerPoint,
                    std::string& bytes) {
  switch (format) {
    case PrintFormat::pdf: {
      Surface surface(
          cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, page.width, page.height));
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR,
                                     "korumba " KORUMBA_VERSION);
      cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE,
                                     PdfCreationDate().c_str());
      return surface;
    }
    case PrintFormat::svg:
      return Surface(
          cairo_svg_surface_create_for_stream(AppendBytes, &bytes, page.width, page.height));
    case PrintFormat::png:
      return Surface(cairo_image_surface_create(
          CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(page.width * pixelsPerPoint)),
          static_cast<int>(std::ceil(page.height * pixelsPerPoint))));
  }
  throw SystemError(SystemErrorMessage("dibujar", "la carta", "formato desconocido"));
}

}  // namespace

PrintedChart LayOutPrintedChart(PrintedChartKind kind, const SunPathTable& table,
                                const PassValues& values, float latitudeDegrees, Paper paper,
                                const std::optional<ClockYear>& clock) {
  PrintedChart chart{MakeChartGeometry(kind, latitudeDegrees, paper), {}, {}};
  chart.curves = ComputePageCurves(chart.geometry, table, values.radToDeg, latitudeDegrees, clock);
  const PrintFaces faces = PrintFontFaces();
  const MeasureText measure = [&](const std::string& text, LabelKind labelKind) {
    const LabelFont font = FontOf(labelKind);
    const PrintFace& face = faces.Of(font.bold);
    return TextSize{TextAdvance(face, text, font.size), face.Ascent() * font.size,
                    face.Descent() * font.size};
  };
  chart.labels =
      PlaceLabels(chart.geometry, chart.curves, table, values, latitudeDegrees, measure, clock);
  return chart;
}

void DrawPrintedChart(cairo_t* cr, const PrintedChart& chart, const ChartUnderlay& underlay) {
  const ChartGeometry& geometry = chart.geometry;
  cairo_save(cr);
  SetUnhintedFontOptions(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const bool polar = geometry.kind == PrintedChartKind::polar;
  // The grid, the meridian's scale and the hour lines stop short at the labels; the underlay
  // (a light fill), the frame and the day curves, which no label crosses, are drawn whole.
  cairo_save(cr);
  ClipOutLabels(cr, geometry.page, chart.labels);
  if (polar) {
    DrawPolarGrid(cr, geometry);
  } else {
    DrawRectangularGrid(cr, geometry);
  }
  cairo_restore(cr);
  if (underlay) {
    cairo_save(cr);
    underlay(cr, geometry);
    cairo_restore(cr);
  }
  cairo_save(cr);
  ClipOutLabels(cr, geometry.page, chart.labels);
  SetGrey(cr, hourLineGrey);
  cairo_set_line_width(cr, hourLineWidth);
  std::vector<const PageCurve*> hourLines;
  for (const PageHourLine& line : chart.curves.hourLines) hourLines.push_back(&line.pieces);
  DrawPieces(cr, hourLines);
  cairo_restore(cr);
  if (polar) {
    DrawPolarFrame(cr, geometry);
  } else {
    DrawRectangularFrame(cr, geometry);
  }
  SetGrey(cr, 0);
  cairo_set_line_width(cr, dayCurveWidth);
  std::vector<const PageCurve*> dayCurves;
  for (const PageCurve& curve : chart.curves.dayCurves) dayCurves.push_back(&curve);
  DrawPieces(cr, dayCurves);
  DrawLabels(cr, chart.labels);
  cairo_restore(cr);
}

std::string RenderPrintedChart(const PrintedChart& chart, PrintFormat format,
                               const ChartUnderlay& underlay, double pixelsPerPoint) {
  std::string bytes;
  {
    const Surface surface = MakeSurface(format, chart.geometry.page, pixelsPerPoint, bytes);
    CheckStatus(cairo_surface_status(surface.get()));
    const Context cr(cairo_create(surface.get()));
    if (format == PrintFormat::png) cairo_scale(cr.get(), pixelsPerPoint, pixelsPerPoint);
    DrawPrintedChart(cr.get(), chart, underlay);
    CheckStatus(cairo_status(cr.get()));
    if (format == PrintFormat::png) {
      CheckStatus(cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &bytes));
    }
    cairo_surface_finish(surface.get());
    CheckStatus(cairo_surface_status(surface.get()));
  }
  if (format == PrintFormat::svg) {
    NumberSurfaceOnce(bytes);
    AddTextLayer(bytes, chart.labels);
  }
  return bytes;
}

}  // namespace korumba
