// The texts of a printed chart and where they go: the caption, the footer, the figures of the
// graduations, the compass letters, the solar hour of each hour line and the dates of each day
// curve. Each label is placed where its box meets no other label and does not cross the chart's
// frame, and, among such places, where it crosses the fewest curves.
#ifndef KORUMBA_PRINT_CHART_LABELS_H_
#define KORUMBA_PRINT_CHART_LABELS_H_

#include <functional>
#include <string>
#include <vector>

#include "print/chart_geometry.h"
#include "sunpath/pass_values.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

enum class LabelKind {
  title,    // the site and the time: "Latitud 34,5° S · hora solar verdadera"
  caption,  // the line under the title that says how the chart is read
  footer,   // the program's name and version
  figure,   // a figure of the azimuth or altitude graduations: "30°"
  compass,  // N, E, S or O
  hour,     // the solar hour of an hour line: "12"
  date,     // the dates of a day curve: "20 dic", "22 may · 21 jul"
};

// The font of a kind of label: DejaVu Sans, bold or not, at a size in points.
struct LabelFont {
  bool bold;
  double size;
};
LabelFont FontOf(LabelKind kind);

// The size of a text in its font, in points: its advance and the font's ascent and descent.
struct TextSize {
  double width;
  double ascent;
  double descent;
};
using MeasureText = std::function<TextSize(const std::string& text, LabelKind kind)>;

// A label as placed: its text starts at origin (on the baseline) and lies within box.
struct PlacedLabel {
  LabelKind kind;
  std::string text;  // UTF-8
  PagePoint origin;
  Box box;
};

// The "Latitud 34,5° S" of a typed latitude: its degrees as the shortest decimal that reads back
// to the same single, with a decimal comma ("0,001", "10,125", "90"), then S, N, or nothing for
// the equator.
std::string LatitudeText(float latitudeDegrees);

// The label of day curve dayIndex: its date at the site, and the other date on which the sun
// follows the same curve where that is more than a few days away, earlier in the year first:
// "22 may · 21 jul".
std::string DayCurveText(int dayIndex);

// The curves of a chart on its page: for each of the seven day curves and each of the 24 hour
// lines, its pieces as the curve rule draws them (a piece of one point is a dot).
struct PageCurves {
  std::vector<std::vector<std::vector<PagePoint>>> dayCurves;  // day index 1, 4, ..., 19
  std::vector<std::vector<std::vector<PagePoint>>> hourLines;  // hours 1 to 24
};
PageCurves ComputePageCurves(const ChartGeometry& geometry, const SunPathTable& table,
                             float radToDeg);

// Every label of a chart, placed, with the sizes that measure gives (which must be those at which
// the labels are drawn). The dates of the shortest day curves are placed first; a label whose
// places near its curve or hour line are all taken looks farther out, all round each of its
// points. A label for which no place is free at all is placed where it crosses the fewest other
// labels; no table from ComputeSunPathTable leads there (the tests sweep the latitudes every half
// degree).
std::vector<PlacedLabel> PlaceLabels(const ChartGeometry& geometry, const PageCurves& curves,
                                     const SunPathTable& table, const PassValues& values,
                                     float latitudeDegrees, const MeasureText& measure);

// Whether two boxes share any point.
bool BoxesMeet(const Box& a, const Box& b);

// Whether a box crosses the chart's frame (the horizon circle, or the rectangle's edges):
// whether it has points on both sides of it.
bool CrossesFrame(const ChartGeometry& geometry, const Box& box);

}  // namespace korumba

#endif  // KORUMBA_PRINT_CHART_LABELS_H_
