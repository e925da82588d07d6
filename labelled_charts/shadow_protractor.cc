#include "labelled_charts/shadow_protractor.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/angles.h"
#include "fonts/font_files.h"
#include "labelled_charts/chart_geometry.h"
#include "sunpath/shading_masks.h"
#include "sunpath/site.h"
#include "sunpath/site_description.h"

namespace korumba {
namespace {

constexpr double lineWidth = 0.5;
constexpr double frameWidth = 0.9;
constexpr double facadeWidth = 1.4;
constexpr double figureSize = 7.5;
constexpr double captionSize = 8.5;
constexpr double titleSize = 13;
constexpr double ink = 0;
constexpr double lineGrey = 0.35;

// What the protractor is drawn with: the chart's geometry and the façade's bearing.
struct Sheet {
  ChartGeometry geometry;
  double facade;
  PageDrawing drawing;

  PagePoint At(double altitude, double bearing) const {
    return SkyToPage(geometry, altitude, TableAzimuthDegrees(bearing));
  }

  void Stroke(VectorPath path, double grey, double width) {
    drawing.items.push_back(StrokedPath{std::move(path), Grey(grey), width});
  }

  // Writes text centred on centre, in the regular face unless bold.
  void Centred(const std::string& text, PagePoint centre, double size, bool bold = false) {
    const FontFace& face = PrintFontFace(bold);
    const double width = TextAdvance(face, text, size);
    const double middle = (face.Ascent() - face.Descent()) * size / 2;
    drawing.items.push_back(
        TextRun{text, bold, size, {centre.x - width / 2, centre.y + middle}, Grey(ink)});
  }

  void Left(const std::string& text, PagePoint origin, double size, bool bold = false) {
    drawing.items.push_back(TextRun{text, bold, size, origin, Grey(ink)});
  }
};

std::string Degrees(int value) { return std::to_string(value) + "\u00b0"; }

// The point at distance beyond the horizon circle, outward along bearing.
PagePoint BeyondTheRim(const Sheet& sheet, double bearing, double distance) {
  const PagePoint centre = sheet.geometry.origin;
  const PagePoint rim = sheet.At(0, bearing);
  const double radius = sheet.geometry.frame.Width() / 2;
  return {rim.x + (rim.x - centre.x) / radius * distance,
          rim.y + (rim.y - centre.y) / radius * distance};
}

// The lines of the horizontal shadow angles every 10 degrees either side of the normal, with their
// figures outside the circle; at 90 they are the façade's line.
void DrawHorizontalAngles(Sheet& sheet) {
  VectorPath lines;
  for (int hsa = -80; hsa <= 80; hsa += 10) {
    lines.MoveTo(sheet.geometry.origin);
    lines.LineTo(sheet.At(0, sheet.facade + hsa));
  }
  sheet.Stroke(std::move(lines), lineGrey, lineWidth);
  VectorPath facade;
  facade.MoveTo(sheet.At(0, sheet.facade - 90));
  facade.LineTo(sheet.At(0, sheet.facade + 90));
  sheet.Stroke(std::move(facade), ink, facadeWidth);
  for (int hsa = -90; hsa <= 90; hsa += 10) {
    sheet.Centred(Degrees(std::abs(hsa)), BeyondTheRim(sheet, sheet.facade + hsa, 12), figureSize);
  }
}

// The curves of the vertical shadow angles every 10 degrees, each with its figure beside the
// normal where it crosses it.
void DrawVerticalAngles(Sheet& sheet) {
  VectorPath curves;
  for (int vsa = 10; vsa < 90; vsa += 10) {
    const std::vector<SkyPoint> curve = ProfileAngleCurve(sheet.facade, vsa);
    curves.MoveTo(sheet.At(curve.front().altitude, curve.front().bearing));
    for (size_t i = 1; i < curve.size(); ++i) {
      curves.LineTo(sheet.At(curve[i].altitude, curve[i].bearing));
    }
  }
  sheet.Stroke(std::move(curves), lineGrey, lineWidth);
  // Beside the normal, a little round to its right, where the HSA lines leave room.
  for (int vsa = 10; vsa < 90; vsa += 10) {
    const double altitude = std::atan(std::tan(vsa * degree) * std::cos(5 * degree)) / degree;
    sheet.Centred(Degrees(vsa), sheet.At(altitude, sheet.facade + 5), figureSize);
  }
}

// The horizon circle, the centre's cross, and the arrow to the chart's north, above the circle's
// top right.
void DrawFrameAndNorth(Sheet& sheet) {
  const PagePoint centre = sheet.geometry.origin;
  const double radius = sheet.geometry.frame.Width() / 2;
  VectorPath circle;
  AddCircle(circle, centre, radius);
  sheet.Stroke(std::move(circle), ink, frameWidth);
  VectorPath cross;
  cross.MoveTo({centre.x - 6, centre.y});
  cross.LineTo({centre.x + 6, centre.y});
  cross.MoveTo({centre.x, centre.y - 6});
  cross.LineTo({centre.x, centre.y + 6});
  sheet.Stroke(std::move(cross), ink, frameWidth);
  const PagePoint foot{centre.x + radius + 30, centre.y - radius + 40};
  const PagePoint tip{foot.x, foot.y - 34};
  VectorPath arrow;
  arrow.MoveTo(foot);
  arrow.LineTo(tip);
  arrow.MoveTo({tip.x - 4, tip.y + 8});
  arrow.LineTo(tip);
  arrow.LineTo({tip.x + 4, tip.y + 8});
  sheet.Stroke(std::move(arrow), ink, frameWidth);
  sheet.Centred("N", {tip.x, tip.y - 9}, 12, true);
}

// A bearing to a tenth of a degree, with a decimal comma where it has one: "200°", "22,5°".
std::string BearingText(double bearing) {
  const long tenths = std::lround(bearing * 10);
  const std::string whole = std::to_string(tenths / 10);
  return (tenths % 10 == 0 ? whole : whole + "," + std::to_string(tenths % 10)) + "\u00b0";
}

// The words of paragraph in lines that each fit within width points at size.
std::vector<std::string> WrappedLines(const std::string& paragraph, double width, double size) {
  const FontFace& face = PrintFontFace(false);
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < paragraph.size()) {
    const size_t end = std::min(paragraph.find(' ', start), paragraph.size());
    const std::string word = paragraph.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextAdvance(face, longer, size) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The title and the caption in the page's top left corner, the caption's lines kept clear of the
// circle and of the figures of the angles round it.
void DrawCaption(Sheet& sheet, std::optional<PolarProjection> projection,
                 std::optional<double> facadeBearing) {
  double baseline = pageMargin + titleSize;
  sheet.Left("Transportador de ángulos de sombra", {pageMargin, baseline}, titleSize, true);
  std::vector<std::string> paragraphs;
  if (facadeBearing) {
    paragraphs.push_back("Para una fachada que mira a " + BearingText(*facadeBearing) +
                         ": póngalo sobre la carta polar con el centro en el cenit y la flecha "
                         "al norte de la carta.");
  } else {
    paragraphs.push_back(
        "Póngalo sobre la carta polar con el centro en el cenit y gírelo hasta que su 0° apunte "
        "al rumbo hacia el que mira la fachada.");
  }
  paragraphs.push_back(
      "Líneas rectas: ángulo de sombra horizontal; curvas: ángulo de sombra vertical. "
      "Imprímalo en transparencia, a la escala de la carta.");
  if (projection) {
    paragraphs.push_back(std::string(PolarProjectionCaption(*projection)) + " " +
                         std::string(PolarProjectionLaw(*projection)));
  }
  // Left of the circle, less the room its figures take beyond it.
  constexpr double figuresRoom = 36;
  const double width = sheet.geometry.frame.left - pageMargin - figuresRoom;
  baseline += 4;
  for (const std::string& paragraph : paragraphs) {
    for (const std::string& line : WrappedLines(paragraph, width, captionSize)) {
      baseline += captionSize + 2;
      sheet.Left(line, {pageMargin, baseline}, captionSize);
    }
    baseline += 3;
  }
}

}  // namespace

PageDrawing DrawShadowProtractor(Paper paper, std::optional<PolarProjection> projection,
                                 std::optional<double> facadeBearing) {
  Site site = MakeSite(0);
  site.projection = projection;
  const ChartGeometry geometry = MakeChartGeometry(PrintedChartKind::orthographic, site, paper);
  Sheet sheet{geometry, facadeBearing.value_or(0), {geometry.page, {}}};
  DrawHorizontalAngles(sheet);
  DrawVerticalAngles(sheet);
  DrawFrameAndNorth(sheet);
  DrawCaption(sheet, projection, facadeBearing);
  return std::move(sheet.drawing);
}

}  // namespace korumba
