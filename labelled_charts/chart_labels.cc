#include "labelled_charts/chart_labels.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "base/angles.h"
#include "charts/curve.h"
#include "labelled_charts/shading_mask_drawing.h"
#include "sunpath/dated_sun_path.h"
#include "sunpath/site.h"

namespace korumba {
namespace {

constexpr int noonQuarter = 48;
// Room between a label and what it labels, and between two labels.
constexpr double labelGap = 2;

// The compass letters of the charts, at their bearings: norte, este, sur and oeste.
constexpr std::array<std::pair<int, const char*>, 4> compassLetters{
    {{0, "N"}, {90, "E"}, {180, "S"}, {270, "O"}}};
constexpr std::string_view middleDot = " \u00b7 ";
constexpr std::string_view degreeSign = "\u00b0";

// The size of an angle as the shortest decimal that reads back to the same value of its type, with
// a decimal comma, and the degree sign: "0,001°", "58,38°", "90°". These are the figures that were
// typed, so that a latitude a little off the equator is not captioned as a rounded 0.
template <typename Number>
std::string DegreesWithComma(Number degrees) {
  std::array<char, 64> digits;
  const auto result =
      std::to_chars(digits.begin(), digits.end(), std::fabs(degrees), std::chars_format::fixed);
  std::string number(digits.data(), result.ptr);
  std::replace(number.begin(), number.end(), '.', ',');
  return number + std::string(degreeSign);
}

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
// the corner left of the compass letter at the top of the orthographic chart.
double TitleRoom(const ChartGeometry& geometry) {
  constexpr double roomForTopLetter = 24;
  return geometry.kind == PrintedChartKind::orthographic
             ? geometry.origin.x - roomForTopLetter - pageMargin
             : geometry.page.width - 2 * pageMargin;
}

void PlaceCaption(LabelPlacer& placer, const ChartGeometry& geometry, const Site& site) {
  const std::optional<ClockYear>& clock = site.clock;
  std::string title = ChartTitle(site);
  std::vector<std::string> captionLines;
  // A site's time that does not fit on the title's line opens the caption's lines.
  if (clock && placer.Measure(title, LabelKind::title).width > TitleRoom(geometry)) {
    title =
        LatitudeText(site) + std::string(middleDot) + LongitudeText(clock->clock.longitudeDegrees);
    captionLines.push_back(ClockTimeText(*clock));
  }
  const TextSize titleSize = placer.Measure(title, LabelKind::title);
  const double titleBaseline = pageMargin + titleSize.ascent;
  placer.PlaceAt(LabelKind::title, title, {pageMargin, titleBaseline});
  // The caption under the title, in short lines that keep to the corner of the page.
  if (geometry.kind == PrintedChartKind::orthographic) {
    captionLines.push_back("Carta polar: el cenit en el centro, el horizonte");
    captionLines.push_back("en el círculo, la altura del sol en anillos cada 10°");
    if (site.projection) {
      captionLines.push_back(std::string(PolarProjectionCaption(geometry.projection)));
      captionLines.push_back(std::string(PolarProjectionLaw(geometry.projection)));
    }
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
  const double footerBaseline = geometry.page.height - pageMargin / 2 - footerSize.descent - 4;
  placer.PlaceAt(LabelKind::footer, footer,
                 {geometry.page.width - pageMargin - footerSize.width, footerBaseline});
  // The legend of the dashed hour lines in the other bottom corner, clear of the chart.
  if (clock) {
    if (const std::optional<std::string> legend = OtherOffsetsLegend(*clock)) {
      placer.PlaceAt(LabelKind::caption, *legend, {pageMargin, footerBaseline});
    }
  }
}

// The legend's name of a mask of facade, with the angle of its façade or device.
std::string MaskLegendText(MaskKind kind, const Facade& facade) {
  switch (kind) {
    case MaskKind::behindFacade:
      return "Cielo tras la fachada, que mira a " + DegreesWithComma(facade.bearing);
    case MaskKind::overhang:
      return "Sombra total del alero (" + DegreesWithComma(*facade.overhang) + ")";
    case MaskKind::leftFin:
      return "Sombra total de la aleta izquierda (" + DegreesWithComma(*facade.leftFin) + ")";
    case MaskKind::rightFin:
      return "Sombra total de la aleta derecha (" + DegreesWithComma(*facade.rightFin) + ")";
  }
  return "";
}

// The texts of the masks' legend beside their swatches, which the masks' underlay draws.
void PlaceMaskLegend(LabelPlacer& placer, const ChartGeometry& geometry, const Facade& facade) {
  for (const MaskLegendLine& line : MaskLegendLayout(geometry, facade)) {
    placer.PlaceAt(LabelKind::caption, MaskLegendText(line.kind, facade), line.textOrigin);
  }
}

// The page direction of a compass bearing on the orthographic chart: north straight up, east to the
// right, as on a plan.
PagePoint OrthographicDirection(const ChartGeometry& geometry, double bearing) {
  const PagePoint centre = geometry.origin;
  const PagePoint horizon = SkyToPage(geometry, 0, TableAzimuthDegrees(bearing));
  const double length = Distance(centre, horizon);
  return {(horizon.x - centre.x) / length, (horizon.y - centre.y) / length};
}

void PlaceOrthographicGraduations(LabelPlacer& placer, const ChartGeometry& geometry) {
  const PagePoint centre = geometry.origin;
  const double radius = geometry.frame.Width() / 2;
  for (int bearing = 0; bearing < 360; bearing += 30) {
    const PagePoint u = OrthographicDirection(geometry, bearing);
    const std::string figure = DegreeText(bearing);
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double distance = radius + tickLength + labelGap + HalfExtent(size, u.x, u.y);
    placer.Place(LabelKind::figure, figure, {Offset(centre, u.x * distance, u.y * distance)},
                 FrameSide::outside);
  }
  for (const auto& [bearing, letter] : compassLetters) {
    const PagePoint u = OrthographicDirection(geometry, bearing);
    const TextSize figure = placer.Measure(DegreeText(bearing), LabelKind::figure);
    const TextSize size = placer.Measure(letter, LabelKind::compass);
    const double distance = radius + tickLength + 2 * labelGap + 2 * HalfExtent(figure, u.x, u.y) +
                            2 + HalfExtent(size, u.x, u.y);
    placer.Place(LabelKind::compass, letter, {Offset(centre, u.x * distance, u.y * distance)},
                 FrameSide::outside);
  }
}

// How far box stands from the circle of radius about centre: none where the circle crosses it.
double DistanceFromCircle(const Box& box, PagePoint centre, double radius) {
  const double nearX = std::clamp(centre.x, box.left, box.right);
  const double nearY = std::clamp(centre.y, box.top, box.bottom);
  const double nearest = std::hypot(nearX - centre.x, nearY - centre.y);
  const double farX = std::max(std::fabs(box.left - centre.x), std::fabs(box.right - centre.x));
  const double farY = std::max(std::fabs(box.top - centre.y), std::fabs(box.bottom - centre.y));
  const double farthest = std::hypot(farX, farY);
  return std::max({0.0, nearest - radius, radius - farthest});
}

// The altitude figures of the orthographic chart's scale, each beside its tick on either side of
// the scale, or along the scale where a day curve passes the tick, as long as its ring passes
// within 2.5 mm of it: no nearer to another ring, 10 degrees away, than a figure of that ring
// could be. Away from the scale, round its ring or out from the scale, it would read as a bearing.
// Only where the curves leave no room so near (the outer rings of the orthographic law, a few
// points apart, with a day curve between them) does it go farther along the scale, up to 5 mm
// from its ring, rather than be left out.
void PlaceAltitudeScale(LabelPlacer& placer, const ChartGeometry& geometry) {
  constexpr double nearRing = 2.5 * 72 / 25.4;
  constexpr double farthestFromRing = 2 * nearRing;
  for (int altitude = 10; altitude <= 80; altitude += 10) {
    const PagePoint point =
        SkyToPage(geometry, altitude, TableAzimuthDegrees(geometry.scaleBearing));
    const double ring = RingRadius(geometry, altitude);
    const std::string figure = DegreeText(altitude);
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double side = size.width / 2 + labelGap;
    const double height = size.ascent + size.descent;
    // The places along the scale by half points, nearest the tick first, each way, whose box (as
    // the placer centres it) stands from the ring from nearest to farthest.
    const auto along = [&](double nearest, double farthest) {
      std::vector<PagePoint> centres;
      for (double shift = 0; shift <= farthest + height; shift += 0.5) {
        for (const double sign : {1.0, -1.0}) {
          for (const PagePoint centre :
               {Offset(point, side, sign * shift), Offset(point, -side, sign * shift)}) {
            const double fromRing =
                DistanceFromCircle(BoxCentredOn(size, centre), geometry.origin, ring);
            if (fromRing <= farthest && (nearest == 0 || fromRing > nearest)) {
              centres.push_back(centre);
            }
          }
        }
      }
      return centres;
    };
    placer.Place(LabelKind::figure, figure, along(0, nearRing), FrameSide::inside, std::nullopt,
                 [&] { return along(nearRing, farthestFromRing); });
  }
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
  // x runs over the chart's own axis, the bearings rising with it.
  double figureBottom = frame.bottom;
  for (int x = -180; x <= 180; x += 30) {
    const std::string figure =
        DegreeText(CompassBearingOfDegrees(RectangularAzimuthAt(geometry, x)));
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double pageX = WorldToPage(geometry, x, 0).x;
    const double y = frame.bottom + tickLength + labelGap + (size.ascent + size.descent) / 2;
    placer.Place(LabelKind::figure, figure, {{pageX, y}}, FrameSide::outside);
    figureBottom = std::max(figureBottom, y + (size.ascent + size.descent) / 2);
  }
  for (const auto& [bearing, letter] : compassLetters) {
    const TextSize size = placer.Measure(letter, LabelKind::compass);
    const double y = figureBottom + labelGap + (size.ascent + size.descent) / 2;
    const double x = SkyToPage(geometry, 0, TableAzimuthDegrees(bearing)).x;
    placer.Place(LabelKind::compass, letter, {{x, y}}, FrameSide::outside);
    // The direction of both side edges is named on both.
    if (std::fabs(x - frame.right) < 0.01) {
      placer.Place(LabelKind::compass, letter, {{frame.left, y}}, FrameSide::outside);
    }
  }
}

PagePoint DirectionFrom(PagePoint from, PagePoint to, PagePoint otherwise) {
  const double length = Distance(from, to);
  if (length < 1e-6) return otherwise;
  return {(to.x - from.x) / length, (to.y - from.y) / length};
}

// The unit directions every 30 degrees, from the page's x axis: worked out once, for they go
// round every point of the curves.
constexpr int directionsAllRound = 12;
const std::array<PagePoint, directionsAllRound>& DirectionsAllRound() {
  static const std::array<PagePoint, directionsAllRound> directions = [] {
    std::array<PagePoint, directionsAllRound> all;
    for (int i = 0; i < directionsAllRound; ++i) {
      const int angle = 30 * i;
      all[i] = {std::cos(angle * degree), std::sin(angle * degree)};
    }
    return all;
  }();
  return directions;
}

// All round a point, every 30 degrees, with the box clear of the point by labelGap and then by
// each of the steps more.
void AddCentresAllRound(std::vector<PagePoint>& centres, PagePoint point, const TextSize& size,
                        std::initializer_list<double> steps) {
  for (const PagePoint& u : DirectionsAllRound()) {
    for (double step : steps) {
      const double distance = labelGap + HalfExtent(size, u.x, u.y) + step;
      centres.push_back(Offset(point, u.x * distance, u.y * distance));
    }
  }
}

// Where the places near a curve are taken by other labels: all round each of its points, farther
// out. Looked at only then, for they are many.
std::vector<PagePoint> CentresFartherOut(const std::vector<PagePoint>& points,
                                         const TextSize& size) {
  const std::initializer_list<double> steps = {0.0, 4.0, 8.0, 14.0, 22.0, 32.0};
  std::vector<PagePoint> centres;
  centres.reserve(points.size() * directionsAllRound * steps.size());
  for (const PagePoint& point : points) AddCentresAllRound(centres, point, size, steps);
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

// How low a point of an hour line stands: how far it is from the zenith, or down the page.
double DropFromZenith(const ChartGeometry& geometry, PagePoint point) {
  return geometry.kind == PrintedChartKind::orthographic ? Distance(geometry.origin, point)
                                                         : point.y;
}

// The text of an hour line: its hour, or on a chart in clock time "mediodía solar" for the solar
// noon's line, the meridian.
std::string HourLineText(const PageHourLine& line, bool clockChart) {
  if (line.clockTime) return std::to_string(line.hour % 24);
  return clockChart ? "mediodía solar" : std::to_string(line.hour);
}

// The places offered to the figure of an hour line with points, at its two ends, the lower end
// first: a solar line's ends, where the line meets the horizon or comes nearest to it, each
// looking along the line; a clock's line, a loop, has its lowest and its highest sun instead,
// each looking away from the loop's middle.
std::vector<PagePoint> HourLineEnds(const ChartGeometry& geometry, const PageHourLine& line,
                                    const std::vector<PagePoint>& points,
                                    std::vector<PagePoint>& outwards) {
  const PagePoint down{0, 1};
  std::vector<PagePoint> ends;
  if (line.clockTime) {
    PagePoint middle{0, 0};
    for (const PagePoint& point : points) middle = Offset(middle, point.x, point.y);
    middle = {middle.x / points.size(), middle.y / points.size()};
    const auto [highest, lowest] = std::minmax_element(
        points.begin(), points.end(), [&](const PagePoint& a, const PagePoint& b) {
          return DropFromZenith(geometry, a) < DropFromZenith(geometry, b);
        });
    for (const PagePoint& end : {*lowest, *highest}) {
      ends.push_back(end);
      outwards.push_back(DirectionFrom(middle, end, down));
    }
    return ends;
  }
  const bool lowLast =
      DropFromZenith(geometry, points.back()) >= DropFromZenith(geometry, points.front());
  for (bool last : {lowLast, !lowLast}) {
    const size_t end = last ? points.size() - 1 : 0;
    const size_t next = points.size() == 1 ? end : (last ? end - 1 : 1);
    const PagePoint fallback = geometry.kind == PrintedChartKind::orthographic
                                   ? DirectionFrom(geometry.origin, points[end], down)
                                   : down;
    ends.push_back(points[end]);
    outwards.push_back(DirectionFrom(points[next], points[end], fallback));
  }
  return ends;
}

// Each hour figure at an end of its own line, nearer to it than to any other line; never by the
// middle of a line, where another line may run nearer. On a chart in clock time the meridian is
// named at one of its ends, wherever the clock's lines run.
// Removes from centres those whose box of size would stand within apart of keepOff.
void KeepCentresOff(std::vector<PagePoint>& centres, const TextSize& size, const Box& keepOff) {
  constexpr double apart = 6;
  const Box wide{keepOff.left - apart, keepOff.top - apart, keepOff.right + apart,
                 keepOff.bottom + apart};
  std::erase_if(centres, [&](PagePoint centre) {
    const double halfWidth = size.width / 2;
    const double halfHeight = (size.ascent + size.descent) / 2;
    return BoxesMeet(wide, {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth,
                            centre.y + halfHeight});
  });
}

void PlaceHourLabels(LabelPlacer& placer, const ChartGeometry& geometry,
                     const std::vector<PageHourLine>& lines, bool clockChart) {
  // The meridian's name, placed first on a chart in clock time, stands apart from every figure
  // of the clock's hours, so that none reads as the noon's.
  std::optional<Box> meridian;
  for (size_t line = 0; line < lines.size(); ++line) {
    std::vector<PagePoint> points;
    for (const auto& piece : lines[line].pieces) {
      points.insert(points.end(), piece.begin(), piece.end());
    }
    if (points.empty()) continue;
    const std::string text = HourLineText(lines[line], clockChart);
    const TextSize size = placer.Measure(text, LabelKind::hour);
    std::vector<PagePoint> outwards;
    const std::vector<PagePoint> ends = HourLineEnds(geometry, lines[line], points, outwards);
    std::vector<PagePoint> centres;
    for (size_t i = 0; i < ends.size(); ++i) AddHourCandidates(centres, ends[i], outwards[i], size);
    // The meridian's name, among the clock's lines that cross it, is read by its words.
    const bool isMeridian = clockChart && !lines[line].clockTime;
    const std::optional<NamedCurve> named =
        isMeridian ? std::nullopt
                   : std::optional<NamedCurve>(NamedCurve{NamedCurve::hourLine, line});
    if (meridian) KeepCentresOff(centres, size, *meridian);
    const bool placed = placer.Place(LabelKind::hour, text, centres, FrameSide::inside, named, [&] {
      std::vector<PagePoint> wider = CentresFartherOut(ends, size);
      if (meridian) KeepCentresOff(wider, size, *meridian);
      return wider;
    });
    if (placed && isMeridian) meridian = placer.Placed().back().box;
  }
}

void PlaceDateLabels(LabelPlacer& placer, const ChartGeometry& geometry, const SunPathTable& table,
                     const Site& site, const std::vector<PageCurve>& dayCurves) {
  const float radToDeg = site.values.radToDeg;
  // The points of each day curve to label it by: its quarters with sun, nearest to noon first,
  // the afternoon before the morning; or, where a curve's dates show the sun that its one
  // declination does not (at the pole by the equinox), its own drawn points. The shortest curves
  // are labelled first, for they have the fewest places, and a longer neighbour can move along
  // itself.
  std::vector<std::pair<int, std::vector<PagePoint>>> days;
  for (int d = firstDayCurve; d <= lastDayIndex; d += dayCurveStep) {
    std::vector<int> quarters;
    for (int q = 1; q <= lastQuarterIndex; ++q) {
      if (HasSun(table, q, d)) quarters.push_back(q);
    }
    std::stable_sort(quarters.begin(), quarters.end(), [](int a, int b) {
      return std::abs(a - noonQuarter) < std::abs(b - noonQuarter);
    });
    std::vector<PagePoint> points;
    for (int q : quarters) {
      points.push_back(
          EntryToPage(geometry, table.sunAltitude[q][d], table.sunAzimuth[q][d], radToDeg));
    }
    if (points.empty()) {
      for (const std::vector<PagePoint>& piece : dayCurves[(d - firstDayCurve) / dayCurveStep])
        points.insert(points.end(), piece.begin(), piece.end());
    }
    if (!points.empty()) days.emplace_back(d, std::move(points));
  }
  std::stable_sort(days.begin(), days.end(),
                   [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
  for (const auto& day : days) {
    const int d = day.first;
    const std::vector<PagePoint>& points = day.second;
    const std::string text = DayCurveText(d, site);
    const TextSize size = placer.Measure(text, LabelKind::date);
    const double above = labelGap + (size.ascent + size.descent) / 2;
    std::vector<PagePoint> centres;
    for (const PagePoint& point : points) {
      centres.push_back(Offset(point, 0, -above));
      centres.push_back(Offset(point, 0, above));
      // Towards the zenith, for a curve along the horizon.
      if (geometry.kind == PrintedChartKind::orthographic) {
        const PagePoint inward = DirectionFrom(point, geometry.origin, {0, -1});
        const double distance = labelGap + HalfExtent(size, inward.x, inward.y);
        centres.push_back(Offset(point, inward.x * distance, inward.y * distance));
        centres.push_back(Offset(point, inward.x * (distance + 6), inward.y * (distance + 6)));
      }
    }
    placer.Place(
        LabelKind::date, text, centres, FrameSide::inside,
        NamedCurve{NamedCurve::dayCurve, static_cast<size_t>((d - firstDayCurve) / dayCurveStep)},
        [&] { return CentresFartherOut(points, size); });
  }
}

// Where the two dates of a day curve stand told apart, each line's own date beside it, on its
// side away from the other's, at the moment they stand farthest apart that has room: so that a
// reader who follows either line knows its date. A date without room is left out; the curve's
// label still names both.
void PlaceOwnDates(LabelPlacer& placer, const PageCurves& curves, const Site& site) {
  for (size_t curve = 0; curve < curves.datesApart.size(); ++curve) {
    const std::vector<DatesApart>& apart = curves.datesApart[curve];
    if (apart.empty()) continue;
    const DayCurveDates& dates =
        site.curveDates[static_cast<size_t>(firstDayCurve - 1) + curve * dayCurveStep];
    for (bool second : {false, true}) {
      const YearDate& date = second ? *dates.second : dates.first;
      const std::string text = SpanishDateText({date.month, date.day});
      const TextSize size = placer.Measure(text, LabelKind::ownDate);
      std::vector<PagePoint> centres;
      for (const DatesApart& moment : apart) {
        const PagePoint own = second ? moment.second : moment.first;
        const PagePoint other = second ? moment.first : moment.second;
        const double length = Distance(own, other);
        const double ux = (own.x - other.x) / length;
        const double uy = (own.y - other.y) / length;
        // Farther out where a line's own bend takes the nearest place.
        for (double farther : {0, 3, 6}) {
          const double distance = labelGap + HalfExtent(size, ux, uy) + farther;
          centres.push_back(Offset(own, ux * distance, uy * distance));
        }
      }
      placer.Place(LabelKind::ownDate, text, centres, FrameSide::inside,
                   NamedCurve{NamedCurve::dayCurve, curve});
    }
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
    case LabelKind::ownDate:
      return {false, 6};
  }
  return {false, 8};
}

std::string LatitudeText(const Site& site) {
  std::string text = "Latitud " + DegreesWithComma(site.latitudeDegrees);
  switch (site.hemisphere) {
    case Hemisphere::south:
      return text + " S";
    case Hemisphere::north:
      return text + " N";
    case Hemisphere::equator:
      return text;
  }
  return text;
}

std::string LongitudeText(double longitudeDegrees) {
  std::string text = "Longitud " + DegreesWithComma(longitudeDegrees);
  if (longitudeDegrees > 0) return text + " E";
  if (longitudeDegrees < 0) return text + " O";
  return text;
}

std::string ChartTitle(const Site& site) {
  const std::optional<ClockYear>& clock = site.clock;
  const std::string latitude = LatitudeText(site) + std::string(middleDot);
  if (!clock) return latitude + "hora solar verdadera";
  return latitude + LongitudeText(clock->clock.longitudeDegrees) + std::string(middleDot) +
         ClockTimeText(*clock);
}

std::string DayCurveText(int dayIndex, const Site& site) {
  const float index = static_cast<float>(dayIndex);
  CalendarDate date = CalendarDateOf(SiteDayNumber(index));
  std::optional<CalendarDate> other = SameCurveDate(index);
  if (!site.curveDates.empty()) {
    const DayCurveDates& dates = site.curveDates[dayIndex - 1];
    date = {dates.first.month, dates.first.day};
    other.reset();
    if (dates.second) other = CalendarDate{dates.second->month, dates.second->day};
  }
  if (!other) return SpanishDateText(date);
  // Earlier in the year first.
  const bool otherFirst = std::pair{other->month, other->day} < std::pair{date.month, date.day};
  const CalendarDate first = otherFirst ? *other : date;
  const CalendarDate second = otherFirst ? date : *other;
  return SpanishDateText(first) + std::string(middleDot) + SpanishDateText(second);
}

std::vector<PlacedLabel> PlaceLabels(const ChartGeometry& geometry, const PageCurves& curves,
                                     const Site& site, const SunPathTable& table,
                                     const MeasureText& measure) {
  LabelPlacer placer(LabelAreaOf(geometry), DayCurvePieces(curves), HourLinePieces(curves),
                     measure);
  PlaceCaption(placer, geometry, site);
  if (site.facade) PlaceMaskLegend(placer, geometry, *site.facade);
  // The altitude figures, which may stand only beside the scale by their rings, first; then the
  // hour figures, which may stand only at the ends of their lines; then the dates, which have room
  // along their curves.
  const bool orthographic = geometry.kind == PrintedChartKind::orthographic;
  if (orthographic) {
    PlaceOrthographicGraduations(placer, geometry);
  } else {
    PlaceRectangularGraduations(placer, geometry);
  }
  if (orthographic) PlaceAltitudeScale(placer, geometry);
  PlaceHourLabels(placer, geometry, curves.hourLines, site.clock.has_value());
  PlaceDateLabels(placer, geometry, table, site, curves.dayCurves);
  PlaceOwnDates(placer, curves, site);
  return placer.TakeLabels();
}

}  // namespace korumba
