// The texts of a printed chart and the places they are offered: the caption, the footer, the
// figures of the graduations, the compass letters, the solar hour of each hour line and the dates
// of each day curve. The label placer (label_placer.h) picks among the places.
#ifndef KORUMBA_LABELLED_CHARTS_CHART_LABELS_H_
#define KORUMBA_LABELLED_CHARTS_CHART_LABELS_H_

#include <optional>
#include <string>
#include <vector>

#include "labelled_charts/chart_geometry.h"
#include "labelled_charts/clock_texts.h"
#include "labelled_charts/page_curves.h"
#include "labels/label_placer.h"
#include "sunpath/site_description.h"
#include "sunpath/sun_path_table.h"

namespace korumba {

// The font of a kind of label: DejaVu Sans, bold or not, at a size in points.
struct LabelFont {
  bool bold;
  double size;
};
LabelFont FontOf(LabelKind kind);

// Returns the "Latitud 34,5° S" of a typed latitude: its degrees as the shortest decimal that
// reads back to the same single, with a decimal comma ("0,001", "10,125", "90"), then S, N, or
// nothing for the equator.
std::string LatitudeText(float latitudeDegrees);

// Returns the "Longitud 58,38° O" of a longitude in degrees (east positive): its degrees as the
// shortest decimal that reads back to the same double, with a decimal comma, then E, O (oeste),
// or nothing for 0.
std::string LongitudeText(double longitudeDegrees);

// Returns the title of a chart of site: "Latitud 34,5° S · hora solar verdadera", or with a
// clock "Latitud 34,6° S · Longitud 58,38° O · " and its ClockTimeText.
std::string ChartTitle(const Site& site);

// Returns the label of day curve dayIndex: its date at the site, and the other date on which the
// sun follows the same curve where that is more than a few days away, earlier in the year first:
// "22 may · 21 jul"; in the site's year, when it has one, the dates of DatesOfDayCurve.
std::string DayCurveText(int dayIndex, const Site& site);

// Places every label of a chart of site's table, with the sizes that measure gives (which must
// be those at which the labels are drawn), and returns them. With the site's clock, whose hour
// lines curves holds, the clock's hour lines are labelled
// with their hours and the solar noon's line with "mediodía solar", in place of the solar
// hours. The hour figures are placed first, each at an end of its own line and nearer to it than
// to any other, or left out where no such place is free; then the dates, the shortest day curves
// first, nearest to their own curves where they can be; a label whose places near its curve or
// line are all taken looks farther out. The sweeps of the tests find every hour line and day
// curve labelled at every half degree of latitude.
std::vector<PlacedLabel> PlaceLabels(const ChartGeometry& geometry, const PageCurves& curves,
                                     const Site& site, const SunPathTable& table,
                                     const MeasureText& measure);

}  // namespace korumba

#endif  // KORUMBA_LABELLED_CHARTS_CHART_LABELS_H_
