#include "print/chart_labels.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "sunpath/site.h"

namespace korumba {
namespace {

constexpr int firstDayCurve = 1;
constexpr int dayCurveStep = 3;
constexpr int quartersPerHour = 4;
constexpr int noonQuarter = 48;
constexpr int solarNoonHour = 12;
// Room between a label and what it labels, and between two labels.
constexpr double labelGap = 2;

constexpr double pi = 3.14159265358979323846;
constexpr std::string_view middleDot = " \u00b7 ";
constexpr std::string_view degreeSign = "\u00b0";

// The text of a whole number of degrees: "30°".
std::string DegreeText(double value) {
  return std::to_string(std::lround(value)) + std::string(degreeSign);
}

PagePoint Offset(PagePoint point, double dx, double dy) { return {point.x + dx, point.y + dy}; }

// Half the extent of a box of size along the unit direction (ux, uy): how far its centre must be
// from a line across that direction for the box to clear it.
double HalfExtent(const TextSize& size, double ux, double uy) {
  return std::fabs(ux) * size.width / 2 + std::fabs(uy) * (size.ascent + size.descent) / 2;
}

// The width of the page's top that the title may take: all of it above the rectangular chart,
// the corner left of the compass letter at the top of the polar chart.
double TitleRoom(const ChartGeometry& geometry) {
  constexpr double roomForTopLetter = 24;
  return geometry.kind == PrintedChartKind::polar
             ? geometry.origin.x - roomForTopLetter - pageMargin
             : geometry.page.width - 2 * pageMargin;
}

void PlaceCaption(LabelPlacer& placer, const ChartGeometry& geometry, float latitudeDegrees,
                  const std::optional<ClockYear>& clock) {
  std::string title = ChartTitle(latitudeDegrees, clock);
  std::vector<std::string> captionLines;
  // A site's time that does not fit on the title's line opens the caption's lines.
  if (clock && placer.Measure(title, LabelKind::title).width > TitleRoom(geometry)) {
    title = LatitudeText(latitudeDegrees) + std::string(middleDot) +
            LongitudeText(clock->clock.longitudeDegrees);
    captionLines.push_back(ClockTimeText(*clock));
  }
  const TextSize titleSize = placer.Measure(title, LabelKind::title);
  const double titleBaseline = pageMargin + titleSize.ascent;
  placer.PlaceAt(LabelKind::title, title, {pageMargin, titleBaseline});
  // The caption under the title, in short lines that keep to the corner of the page.
  if (geometry.kind == PrintedChartKind::polar) {
    captionLines.push_back("Carta polar: el cenit en el centro, el horizonte");
    captionLines.push_back("en el círculo, la altura del sol en anillos cada 10°");
  } else {
    captionLines.push_back(
        "Carta rectangular: el rumbo desde el norte verdadero a lo ancho, la altura del sol "
        "sobre el horizonte a lo alto");
  }
  double baseline = titleBaseline + titleSize.descent + 2;
  for (const std::string& line : captionLines) {
    const TextSize size = placer.Measure(line, LabelKind::caption);
    baseline += size.ascent + 1;
    placer.PlaceAt(LabelKind::caption, line, {pageMargin, baseline});
    baseline += size.descent;
  }
  const std::string footer = "korumba " KORUMBA_VERSION;
  const TextSize footerSize = placer.Measure(footer, LabelKind::footer);
  placer.PlaceAt(LabelKind::footer, footer,
                 {geometry.page.width - pageMargin - footerSize.width,
                  geometry.page.height - pageMargin / 2 - footerSize.descent - 4});
}

// The page direction of a compass bearing on the polar chart: north straight down, east to the
// right, as the screen's chart has them.
PagePoint PolarDirection(const ChartGeometry& geometry, double bearing) {
  const PagePoint centre = geometry.origin;
  const PagePoint horizon = SkyToPage(geometry, 0, TableAzimuthDegrees(bearing));
  const double length = Distance(centre, horizon);
  return {(horizon.x - centre.x) / length, (horizon.y - centre.y) / length};
}

void PlacePolarGraduations(LabelPlacer& placer, const ChartGeometry& geometry) {
  const PagePoint centre = geometry.origin;
  const double radius = geometry.frame.Width() / 2;
  for (int bearing = 0; bearing < 360; bearing += 30) {
    const PagePoint u = PolarDirection(geometry, bearing);
    const std::string figure = DegreeText(bearing);
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double distance = radius + tickLength + labelGap + HalfExtent(size, u.x, u.y);
    placer.Place(LabelKind::figure, figure, {Offset(centre, u.x * distance, u.y * distance)},
                 FrameSide::outside);
  }
  const std::array<std::pair<int, const char*>, 4> letters{
      {{0, "N"}, {90, "E"}, {180, "S"}, {270, "O"}}};
  for (const auto& [bearing, letter] : letters) {
    const PagePoint u = PolarDirection(geometry, bearing);
    const TextSize figure = placer.Measure(DegreeText(bearing), LabelKind::figure);
    const TextSize size = placer.Measure(letter, LabelKind::compass);
    const double distance = radius + tickLength + 2 * labelGap + 2 * HalfExtent(figure, u.x, u.y) +
                            2 + HalfExtent(size, u.x, u.y);
    placer.Place(LabelKind::compass, letter, {Offset(centre, u.x * distance, u.y * distance)},
                 FrameSide::outside);
  }
  const double scaleBearing = geometry.scaleBearing;
  for (int altitude = 10; altitude <= 80; altitude += 10) {
    const PagePoint point = SkyToPage(geometry, altitude, TableAzimuthDegrees(scaleBearing));
    const std::string figure = DegreeText(altitude);
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double side = size.width / 2 + labelGap;
    placer.Place(LabelKind::figure, figure, {Offset(point, side, 0), Offset(point, -side, 0)},
                 FrameSide::inside);
  }
}

// The page x of a table azimuth in degrees on the rectangular chart.
double RectangularX(const ChartGeometry& geometry, double azimuthDegrees) {
  return SkyToPage(geometry, 0, azimuthDegrees).x;
}

void PlaceRectangularGraduations(LabelPlacer& placer, const ChartGeometry& geometry) {
  const Box& frame = geometry.frame;
  for (int altitude = 0; altitude <= 90; altitude += 10) {
    const double y = SkyToPage(geometry, altitude, 0).y;
    const std::string figure = DegreeText(altitude);
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double side = tickLength + labelGap + size.width / 2;
    placer.Place(LabelKind::figure, figure, {{frame.left - side, y}}, FrameSide::outside);
    placer.Place(LabelKind::figure, figure, {{frame.right + side, y}}, FrameSide::outside);
  }
  // x runs over the chart's own axis; the table azimuth there is x, or x turned back.
  double figureBottom = frame.bottom;
  for (int x = -180; x <= 180; x += 30) {
    const double azimuth = geometry.turned ? (x < 0 ? x + 180 : x - 180) : x;
    const std::string figure = DegreeText(CompassBearingOfDegrees(azimuth));
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double pageX = geometry.origin.x + geometry.xScale * x;
    const double y = frame.bottom + tickLength + labelGap + (size.ascent + size.descent) / 2;
    placer.Place(LabelKind::figure, figure, {{pageX, y}}, FrameSide::outside);
    figureBottom = std::max(figureBottom, y + (size.ascent + size.descent) / 2);
  }
  const std::array<std::pair<int, const char*>, 4> letters{
      {{0, "N"}, {90, "E"}, {180, "S"}, {270, "O"}}};
  for (const auto& [bearing, letter] : letters) {
    const TextSize size = placer.Measure(letter, LabelKind::compass);
    const double y = figureBottom + labelGap + (size.ascent + size.descent) / 2;
    const double x = RectangularX(geometry, TableAzimuthDegrees(bearing));
    placer.Place(LabelKind::compass, letter, {{x, y}}, FrameSide::outside);
    // The direction of both side edges is named on both.
    if (std::fabs(x - frame.left) < 0.01) {
      placer.Place(LabelKind::compass, letter, {{frame.right, y}}, FrameSide::outside);
    }
  }
}

struct HourEntry {
  int dayIndex;
  PagePoint point;
};

PagePoint DirectionFrom(PagePoint from, PagePoint to, PagePoint otherwise) {
  const double length = Distance(from, to);
  if (length < 1e-6) return otherwise;
  return {(to.x - from.x) / length, (to.y - from.y) / length};
}

// All round a point, every 30 degrees, with the box clear of the point by labelGap and then by
// each of the steps more.
void AddCentresAllRound(std::vector<PagePoint>& centres, PagePoint point, const TextSize& size,
                        std::initializer_list<double> steps) {
  for (int angle = 0; angle < 360; angle += 30) {
    const double ux = std::cos(angle * pi / 180);
    const double uy = std::sin(angle * pi / 180);
    for (double step : steps) {
      const double distance = labelGap + HalfExtent(size, ux, uy) + step;
      centres.push_back(Offset(point, ux * distance, uy * distance));
    }
  }
}

// Where the places near a curve are taken by other labels: all round each of its points, farther
// out. Looked at only then, for they are many.
std::vector<PagePoint> CentresFartherOut(const std::vector<PagePoint>& points,
                                         const TextSize& size) {
  std::vector<PagePoint> centres;
  for (const PagePoint& point : points)
    AddCentresAllRound(centres, point, size, {0.0, 4.0, 8.0, 14.0, 22.0, 32.0});
  return centres;
}

// Around one end of an hour line: beyond it along the line, and beside it.
void AddHourCandidates(std::vector<PagePoint>& centres, PagePoint end, PagePoint outward,
                       const TextSize& size) {
  const PagePoint across{-outward.y, outward.x};
  const double along = labelGap + HalfExtent(size, outward.x, outward.y);
  const double beside = labelGap + HalfExtent(size, across.x, across.y);
  for (double step : {0.0, 4.0, 8.0, 14.0}) {
    const double distance = along + step;
    centres.push_back(Offset(end, outward.x * distance, outward.y * distance));
  }
  for (double side : {1.0, -1.0}) {
    for (double step : {0.0, 6.0, -6.0}) {
      centres.push_back(Offset(end, across.x * beside * side + outward.x * step,
                               across.y * beside * side + outward.y * step));
    }
  }
  // All round, for an end in a corner of the chart.
  AddCentresAllRound(centres, end, size, {0.0, 6.0, 12.0});
}

// The solar hours from firstHour to lastHour, each labelled with textOf(hour).
void PlaceHourLabels(LabelPlacer& placer, const ChartGeometry& geometry, const SunPathTable& table,
                     float radToDeg, int firstHour, int lastHour,
                     const std::function<std::string(int)>& textOf) {
  const CurveStyle style = PrintedCurveStyle(geometry.kind, geometry.turned);
  const PagePoint down{0, 1};
  for (int hour = firstHour; hour <= lastHour; ++hour) {
    const int q = hour * quartersPerHour;
    std::vector<HourEntry> entries;
    for (int d = 1; d <= lastDayIndex; ++d) {
      const float altitude = table.sunAltitude[q][d];
      const float azimuth = table.sunAzimuth[q][d];
      if (altitude < missingThreshold || azimuth < missingThreshold) continue;
      entries.push_back({d, ToPage(geometry, style.project(altitude, azimuth, radToDeg))});
    }
    if (entries.empty()) continue;
    // The lower end first: the one whose sun stands lowest.
    auto altitudeOf = [&](const HourEntry& entry) { return table.sunAltitude[q][entry.dayIndex]; };
    const bool lowLast = altitudeOf(entries.back()) <= altitudeOf(entries.front());
    const std::string text = textOf(hour);
    const TextSize size = placer.Measure(text, LabelKind::hour);
    std::vector<PagePoint> centres;
    for (bool last : {lowLast, !lowLast}) {
      const HourEntry& end = last ? entries.back() : entries.front();
      const HourEntry& next = last ? entries[entries.size() > 1 ? entries.size() - 2 : 0]
                                   : entries[entries.size() > 1 ? 1 : 0];
      PagePoint fallback = down;
      if (geometry.kind == PrintedChartKind::polar) {
        fallback = DirectionFrom(geometry.origin, end.point, down);
      }
      AddHourCandidates(centres, end.point, DirectionFrom(next.point, end.point, fallback), size);
    }
    placer.Place(LabelKind::hour, text, centres, FrameSide::inside, std::nullopt, [&] {
      std::vector<PagePoint> points;
      for (const HourEntry& entry : entries) points.push_back(entry.point);
      return CentresFartherOut(points, size);
    });
  }
}

// The clock's hour lines of curves, each labelled with its hour at the lowest and then the highest
// sun of its line, away from the line's middle, or farther out round any of its points.
void PlaceClockHourLabels(LabelPlacer& placer, const ChartGeometry& geometry,
                          const PageCurves& curves) {
  for (const PageHourLine& line : curves.hourLines) {
    if (!line.clockTime) continue;
    std::vector<PagePoint> points;
    for (const auto& piece : line.pieces) points.insert(points.end(), piece.begin(), piece.end());
    PagePoint middle{0, 0};
    for (const PagePoint& point : points) middle = Offset(middle, point.x, point.y);
    middle = {middle.x / points.size(), middle.y / points.size()};
    // How low the sun stands at a point: on the rectangular chart the page's y, which grows
    // downward; on the polar chart the distance from the zenith.
    const auto lowness = [&](const PagePoint& point) {
      return geometry.kind == PrintedChartKind::polar ? Distance(point, geometry.origin) : point.y;
    };
    const auto [highest, lowest] = std::minmax_element(
        points.begin(), points.end(),
        [&](const PagePoint& a, const PagePoint& b) { return lowness(a) < lowness(b); });
    const std::string text = std::to_string(line.hour % 24);
    const TextSize size = placer.Measure(text, LabelKind::hour);
    std::vector<PagePoint> centres;
    for (const PagePoint& end : {*lowest, *highest}) {
      AddHourCandidates(centres, end, DirectionFrom(middle, end, {0, 1}), size);
    }
    placer.Place(LabelKind::hour, text, centres, FrameSide::inside, std::nullopt,
                 [&] { return CentresFartherOut(points, size); });
  }
}

void PlaceDateLabels(LabelPlacer& placer, const ChartGeometry& geometry, const SunPathTable& table,
                     float radToDeg) {
  const CurveStyle style = PrintedCurveStyle(geometry.kind, geometry.turned);
  // The quarters with sun of each day curve; the shortest curves are labelled first, for they
  // have the fewest places, and a longer neighbour can move along itself.
  std::vector<std::pair<int, std::vector<int>>> days;
  for (int d = firstDayCurve; d <= lastDayIndex; d += dayCurveStep) {
    std::vector<int> quarters;
    for (int q = 1; q <= lastQuarterIndex; ++q) {
      if (table.sunAltitude[q][d] >= missingThreshold && table.sunAzimuth[q][d] >= missingThreshold)
        quarters.push_back(q);
    }
    if (!quarters.empty()) days.emplace_back(d, std::move(quarters));
  }
  std::stable_sort(days.begin(), days.end(),
                   [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
  for (auto& [d, quarters] : days) {
    // Nearest to noon first, the afternoon before the morning.
    std::stable_sort(quarters.begin(), quarters.end(), [](int a, int b) {
      return std::abs(a - noonQuarter) < std::abs(b - noonQuarter);
    });
    const std::string text = DayCurveText(d);
    const TextSize size = placer.Measure(text, LabelKind::date);
    const double above = labelGap + (size.ascent + size.descent) / 2;
    std::vector<PagePoint> centres;
    std::vector<PagePoint> points;
    for (int q : quarters) {
      const PagePoint point = ToPage(
          geometry, style.project(table.sunAltitude[q][d], table.sunAzimuth[q][d], radToDeg));
      points.push_back(point);
      centres.push_back(Offset(point, 0, -above));
      centres.push_back(Offset(point, 0, above));
      // Towards the zenith, for a curve along the horizon.
      if (geometry.kind == PrintedChartKind::polar) {
        const PagePoint inward = DirectionFrom(point, geometry.origin, {0, -1});
        const double distance = labelGap + HalfExtent(size, inward.x, inward.y);
        centres.push_back(Offset(point, inward.x * distance, inward.y * distance));
        centres.push_back(Offset(point, inward.x * (distance + 6), inward.y * (distance + 6)));
      }
    }
    placer.Place(LabelKind::date, text, centres, FrameSide::inside,
                 static_cast<size_t>((d - firstDayCurve) / dayCurveStep),
                 [&] { return CentresFartherOut(points, size); });
  }
}

}  // namespace

LabelFont FontOf(LabelKind kind) {
  switch (kind) {
    case LabelKind::title:
      return {true, 13};
    case LabelKind::caption:
      return {false, 8.5};
    case LabelKind::footer:
      return {false, 6.5};
    case LabelKind::figure:
      return {false, 7.5};
    case LabelKind::compass:
      return {true, 12};
    case LabelKind::hour:
      return {true, 7.5};
    case LabelKind::date:
      return {false, 7};
  }
  return {false, 8};
}

std::string LatitudeText(float latitudeDegrees) {
  // The shortest decimal that reads back to the same single: the figures that were typed, so
  // that a latitude a little off the equator is not captioned as a rounded 0.
  std::array<char, 64> digits;
  const auto result = std::to_chars(digits.begin(), digits.end(), std::fabs(latitudeDegrees),
                                    std::chars_format::fixed);
  std::string number(digits.data(), result.ptr);
  std::replace(number.begin(), number.end(), '.', ',');
  std::string text = "Latitud " + number + std::string(degreeSign);
  switch (HemisphereOf(latitudeDegrees)) {
    case Hemisphere::south:
      return text + " S";
    case Hemisphere::north:
      return text + " N";
    case Hemisphere::equator:
      return text;
  }
  return text;
}

std::string ChartTitle(float latitudeDegrees, const std::optional<ClockYear>& clock) {
  const std::string latitude = LatitudeText(latitudeDegrees) + std::string(middleDot);
  if (!clock) return latitude + "hora solar verdadera";
  return latitude + LongitudeText(clock->clock.longitudeDegrees) + std::string(middleDot) +
         ClockTimeText(*clock);
}

std::string DayCurveText(int dayIndex) {
  const float index = static_cast<float>(dayIndex);
  const CalendarDate date = CalendarDateOf(SiteDayNumber(index));
  const std::optional<CalendarDate> other = SameCurveDate(index);
  if (!other) return SpanishDateText(date);
  // Earlier in the year first.
  const bool otherFirst = std::pair{other->month, other->day} < std::pair{date.month, date.day};
  const CalendarDate first = otherFirst ? *other : date;
  const CalendarDate second = otherFirst ? date : *other;
  return SpanishDateText(first) + std::string(middleDot) + SpanishDateText(second);
}

std::vector<PlacedLabel> PlaceLabels(const ChartGeometry& geometry, const PageCurves& curves,
                                     const SunPathTable& table, const PassValues& values,
                                     float latitudeDegrees, const MeasureText& measure,
                                     const std::optional<ClockYear>& clock) {
  LabelPlacer placer(geometry, curves, measure);
  PlaceCaption(placer, geometry, latitudeDegrees, clock);
  if (geometry.kind == PrintedChartKind::polar) {
    PlacePolarGraduations(placer, geometry);
  } else {
    PlaceRectangularGraduations(placer, geometry);
  }
  PlaceDateLabels(placer, geometry, table, values.radToDeg);
  if (clock) {
    PlaceHourLabels(placer, geometry, table, values.radToDeg, solarNoonHour, solarNoonHour,
                    [](int) { return std::string("mediodía solar"); });
    PlaceClockHourLabels(placer, geometry, curves);
  } else {
    PlaceHourLabels(placer, geometry, table, values.radToDeg, 1, 24,
                    [](int hour) { return std::to_string(hour); });
  }
  return placer.Take();
}

}  // namespace korumba
