#include "print/chart_labels.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>

#include "sunpath/site.h"

namespace korumba {
namespace {

constexpr int firstDayCurve = 1;
constexpr int dayCurveStep = 3;
constexpr int quartersPerHour = 4;
constexpr int noonQuarter = 48;
// Room between a label and what it labels, and between two labels.
constexpr double labelGap = 2;
// What a label's crossing of a curve costs: the dates must not hide the day curves; an hour
// figure across an hour line is only a little harder to read.
constexpr double dayCurveCost = 100;
constexpr double hourLineCost = 3;
constexpr double candidateOrderCost = 0.01;
// A date nearer to another day curve than to its own would be read as that curve's.
constexpr double ambiguityCost = 50;
// More than any free place can cost.
constexpr double notFreeCost = 1e9;

constexpr double pi = 3.14159265358979323846;
constexpr std::string_view middleDot = " \u00b7 ";
constexpr std::string_view degreeSign = "\u00b0";

// Records the pieces of a curve as the curve rule draws them, on the page.
class PieceRecorder : public CurveCanvas {
 public:
  explicit PieceRecorder(const ChartGeometry& geometry) : geometry_(geometry) {}
  void PlotPoint(ChartPoint point) override { pieces_.push_back({ToPage(geometry_, point)}); }
  void DrawLine(ChartPoint point, ChartPoint) override {
    pieces_.back().push_back(ToPage(geometry_, point));
  }
  std::vector<std::vector<PagePoint>> Take() { return std::move(pieces_); }

 private:
  const ChartGeometry& geometry_;
  std::vector<std::vector<PagePoint>> pieces_;
};

struct Segment {
  PagePoint from;
  PagePoint to;
  size_t curve;  // the index of its curve
};

// Whether the segment has a point in the box (Liang and Barsky's clipping).
bool SegmentMeetsBox(const Segment& segment, const Box& box) {
  // Most segments lie wholly to one side of the box.
  if (std::max(segment.from.x, segment.to.x) < box.left ||
      std::min(segment.from.x, segment.to.x) > box.right ||
      std::max(segment.from.y, segment.to.y) < box.top ||
      std::min(segment.from.y, segment.to.y) > box.bottom) {
    return false;
  }
  const double dx = segment.to.x - segment.from.x;
  const double dy = segment.to.y - segment.from.y;
  double enter = 0;
  double leave = 1;
  const std::array<std::pair<double, double>, 4> edges{{{-dx, segment.from.x - box.left},
                                                        {dx, box.right - segment.from.x},
                                                        {-dy, segment.from.y - box.top},
                                                        {dy, box.bottom - segment.from.y}}};
  for (const auto& [p, q] : edges) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0) enter = std::max(enter, t);
    if (p > 0) leave = std::min(leave, t);
  }
  return enter <= leave;
}

std::vector<Segment> SegmentsOf(const std::vector<std::vector<std::vector<PagePoint>>>& curves) {
  std::vector<Segment> segments;
  for (size_t curve = 0; curve < curves.size(); ++curve) {
    for (const auto& piece : curves[curve]) {
      if (piece.size() == 1) segments.push_back({piece[0], piece[0], curve});
      for (size_t i = 1; i < piece.size(); ++i) {
        segments.push_back({piece[i - 1], piece[i], curve});
      }
    }
  }
  return segments;
}

// The square of the distance from point to the segment.
double SquaredDistanceToSegment(PagePoint point, const Segment& segment) {
  const double dx = segment.to.x - segment.from.x;
  const double dy = segment.to.y - segment.from.y;
  const double squared = dx * dx + dy * dy;
  const double t =
      squared == 0
          ? 0
          : std::clamp(
                ((point.x - segment.from.x) * dx + (point.y - segment.from.y) * dy) / squared, 0.0,
                1.0);
  const double x = point.x - segment.from.x - t * dx;
  const double y = point.y - segment.from.y - t * dy;
  return x * x + y * y;
}

Box Grown(const Box& box, double by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

double Distance(PagePoint a, PagePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where a label may go relative to the chart's frame.
enum class Zone { inside, outside };

class LabelPlacer {
 public:
  LabelPlacer(const ChartGeometry& geometry, const PageCurves& curves, const MeasureText& measure)
      : geometry_(geometry),
        measure_(measure),
        daySegments_(SegmentsOf(curves.dayCurves)),
        hourSegments_(SegmentsOf(curves.hourLines)) {}

  TextSize Measure(const std::string& text, LabelKind kind) const { return measure_(text, kind); }

  // Places text with its box centred on the best of the candidate centres; the label of a day
  // curve names the curve's index as ownCurve. Where none of them is free, the centres that wider
  // gives are tried too, and only where none of those is free either does the label go where it
  // meets the fewest others.
  void Place(LabelKind kind, const std::string& text, const std::vector<PagePoint>& centres,
             Zone zone, std::optional<size_t> ownCurve = std::nullopt,
             const std::function<std::vector<PagePoint>()>& wider = nullptr) {
    const TextSize size = measure_(text, kind);
    Choice choice = Best(kind, text, size, centres, zone, ownCurve);
    if (!choice.free && wider) {
      const Choice widerChoice = Best(kind, text, size, wider(), zone, ownCurve);
      if (widerChoice.cost < choice.cost) choice = widerChoice;
    }
    if (choice.label) placed_.push_back(*choice.label);
  }

  // Places text with its baseline starting at origin.
  void PlaceAt(LabelKind kind, const std::string& text, PagePoint origin) {
    const TextSize size = measure_(text, kind);
    placed_.push_back(
        {kind,
         text,
         origin,
         {origin.x, origin.y - size.ascent, origin.x + size.width, origin.y + size.descent}});
  }

  std::vector<PlacedLabel> Take() { return std::move(placed_); }

 private:
  struct Choice {
    std::optional<PlacedLabel> label;
    double cost = std::numeric_limits<double>::infinity();
    bool free = false;
  };

  // The cheapest of the centres; a place that is not free counts only when no place is.
  Choice Best(LabelKind kind, const std::string& text, const TextSize& size,
              const std::vector<PagePoint>& centres, Zone zone,
              std::optional<size_t> ownCurve) const {
    Choice best;
    for (size_t i = 0; i < centres.size(); ++i) {
      const PlacedLabel label = Centred(kind, text, size, centres[i]);
      // The costs only add up, so a place is given up as soon as it costs more than the best one
      // so far.
      const bool free = IsFree(label.box, zone);
      double cost = candidateOrderCost * static_cast<double>(i) +
                    (free ? 0 : notFreeCost * (1 + Collisions(label.box)));
      if (cost >= best.cost) continue;
      cost += CurveCost(label.box);
      if (cost >= best.cost) continue;
      if (ownCurve && !IsNearestTo(centres[i], *ownCurve)) cost += ambiguityCost;
      if (cost < best.cost) best = {label, cost, free};
    }
    return best;
  }

  static PlacedLabel Centred(LabelKind kind, const std::string& text, const TextSize& size,
                             PagePoint centre) {
    const double height = size.ascent + size.descent;
    const Box box{centre.x - size.width / 2, centre.y - height / 2, centre.x + size.width / 2,
                  centre.y + height / 2};
    return {kind, text, {box.left, box.top + size.ascent}, box};
  }

  bool IsFree(const Box& box, Zone zone) const {
    const PageSize& page = geometry_.page;
    const double edge = pageMargin / 2;
    if (box.left < edge || box.top < edge || box.right > page.width - edge ||
        box.bottom > page.height - edge) {
      return false;
    }
    if (Collisions(box) > 0) return false;
    switch (zone) {
      case Zone::inside:
        return IsWithinFrame(box);
      case Zone::outside:
        return IsBeyondTicks(box);
    }
    return false;
  }

  bool IsWithinFrame(const Box& box) const {
    if (geometry_.kind == PrintedChartKind::rectangular) {
      const Box& frame = geometry_.frame;
      return box.left > frame.left + 1 && box.right < frame.right - 1 && box.top > frame.top + 1 &&
             box.bottom < frame.bottom - 1;
    }
    return FarthestFromCentre(box) < Radius() - 1;
  }

  bool IsBeyondTicks(const Box& box) const {
    if (geometry_.kind == PrintedChartKind::rectangular) {
      return !BoxesMeet(box, Grown(geometry_.frame, tickLength + 1));
    }
    return NearestToCentre(box) > Radius() + tickLength + 1;
  }

  double Radius() const { return geometry_.frame.Width() / 2; }

  double NearestToCentre(const Box& box) const {
    const PagePoint centre = geometry_.origin;
    return Distance(centre, {std::clamp(centre.x, box.left, box.right),
                             std::clamp(centre.y, box.top, box.bottom)});
  }

  double FarthestFromCentre(const Box& box) const {
    double farthest = 0;
    for (double x : {box.left, box.right}) {
      for (double y : {box.top, box.bottom}) {
        farthest = std::max(farthest, Distance(geometry_.origin, {x, y}));
      }
    }
    return farthest;
  }

  // Whether the day curve nearest to point is curve.
  bool IsNearestTo(PagePoint point, size_t curve) const {
    double own = std::numeric_limits<double>::infinity();
    double other = own;
    for (const Segment& segment : daySegments_) {
      double& nearest = segment.curve == curve ? own : other;
      nearest = std::min(nearest, SquaredDistanceToSegment(point, segment));
    }
    return own <= other;
  }

  int Collisions(const Box& box) const {
    int count = 0;
    for (const PlacedLabel& other : placed_) count += BoxesMeet(Grown(box, 1), other.box);
    return count;
  }

  double CurveCost(const Box& box) const {
    double cost = 0;
    for (const Segment& segment : daySegments_)
      cost += dayCurveCost * SegmentMeetsBox(segment, box);
    for (const Segment& segment : hourSegments_) {
      cost += hourLineCost * SegmentMeetsBox(segment, box);
    }
    return cost;
  }

  const ChartGeometry& geometry_;
  const MeasureText& measure_;
  const std::vector<Segment> daySegments_;
  const std::vector<Segment> hourSegments_;
  std::vector<PlacedLabel> placed_;
};

std::string Figure(double value) {
  return std::to_string(std::lround(value)) + std::string(degreeSign);
}

PagePoint Offset(PagePoint point, double dx, double dy) { return {point.x + dx, point.y + dy}; }

// Half the extent of a box of size along the unit direction (ux, uy): how far its centre must be
// from a line across that direction for the box to clear it.
double HalfExtent(const TextSize& size, double ux, double uy) {
  return std::fabs(ux) * size.width / 2 + std::fabs(uy) * (size.ascent + size.descent) / 2;
}

void PlaceCaption(LabelPlacer& placer, const ChartGeometry& geometry, float latitudeDegrees) {
  const std::string title =
      LatitudeText(latitudeDegrees) + std::string(middleDot) + "hora solar verdadera";
  const TextSize titleSize = placer.Measure(title, LabelKind::title);
  const double titleBaseline = pageMargin + titleSize.ascent;
  placer.PlaceAt(LabelKind::title, title, {pageMargin, titleBaseline});
  // The caption under the title, in short lines that keep to the corner of the page.
  const std::vector<std::string> captionLines =
      geometry.kind == PrintedChartKind::polar
          ? std::vector<std::string>{"Carta polar: el cenit en el centro, el horizonte",
                                     "en el círculo, la altura del sol en anillos cada 10°"}
          : std::vector<std::string>{
                "Carta rectangular: el rumbo desde el norte verdadero a lo "
                "ancho, la altura del sol sobre el horizonte a lo alto"};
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
    const std::string figure = Figure(bearing);
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double distance = radius + tickLength + labelGap + HalfExtent(size, u.x, u.y);
    placer.Place(LabelKind::figure, figure, {Offset(centre, u.x * distance, u.y * distance)},
                 Zone::outside);
  }
  const std::array<std::pair<int, const char*>, 4> letters{
      {{0, "N"}, {90, "E"}, {180, "S"}, {270, "O"}}};
  for (const auto& [bearing, letter] : letters) {
    const PagePoint u = PolarDirection(geometry, bearing);
    const TextSize figure = placer.Measure(Figure(bearing), LabelKind::figure);
    const TextSize size = placer.Measure(letter, LabelKind::compass);
    const double distance = radius + tickLength + 2 * labelGap + 2 * HalfExtent(figure, u.x, u.y) +
                            2 + HalfExtent(size, u.x, u.y);
    placer.Place(LabelKind::compass, letter, {Offset(centre, u.x * distance, u.y * distance)},
                 Zone::outside);
  }
  const double scaleBearing = geometry.scaleBearing;
  for (int altitude = 10; altitude <= 80; altitude += 10) {
    const PagePoint point = SkyToPage(geometry, altitude, TableAzimuthDegrees(scaleBearing));
    const std::string figure = Figure(altitude);
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double side = size.width / 2 + labelGap;
    placer.Place(LabelKind::figure, figure, {Offset(point, side, 0), Offset(point, -side, 0)},
                 Zone::inside);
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
    const std::string figure = Figure(altitude);
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double side = tickLength + labelGap + size.width / 2;
    placer.Place(LabelKind::figure, figure, {{frame.left - side, y}}, Zone::outside);
    placer.Place(LabelKind::figure, figure, {{frame.right + side, y}}, Zone::outside);
  }
  // x runs over the chart's own axis; the table azimuth there is x, or x turned back.
  double figureBottom = frame.bottom;
  for (int x = -180; x <= 180; x += 30) {
    const double azimuth = geometry.turned ? (x < 0 ? x + 180 : x - 180) : x;
    const std::string figure = Figure(CompassBearingOfDegrees(azimuth));
    const TextSize size = placer.Measure(figure, LabelKind::figure);
    const double pageX = geometry.origin.x + geometry.xScale * x;
    const double y = frame.bottom + tickLength + labelGap + (size.ascent + size.descent) / 2;
    placer.Place(LabelKind::figure, figure, {{pageX, y}}, Zone::outside);
    figureBottom = std::max(figureBottom, y + (size.ascent + size.descent) / 2);
  }
  const std::array<std::pair<int, const char*>, 4> letters{
      {{0, "N"}, {90, "E"}, {180, "S"}, {270, "O"}}};
  for (const auto& [bearing, letter] : letters) {
    const TextSize size = placer.Measure(letter, LabelKind::compass);
    const double y = figureBottom + labelGap + (size.ascent + size.descent) / 2;
    const double x = RectangularX(geometry, TableAzimuthDegrees(bearing));
    placer.Place(LabelKind::compass, letter, {{x, y}}, Zone::outside);
    // The direction of both side edges is named on both.
    if (std::fabs(x - frame.left) < 0.01) {
      placer.Place(LabelKind::compass, letter, {{frame.right, y}}, Zone::outside);
    }
  }
}

struct Entry {
  int dayIndex;
  PagePoint point;
};

PagePoint UnitFrom(PagePoint from, PagePoint to, PagePoint otherwise) {
  const double length = Distance(from, to);
  if (length < 1e-6) return otherwise;
  return {(to.x - from.x) / length, (to.y - from.y) / length};
}

// All round a point, every 30 degrees, with the box clear of the point by labelGap and then by
// each of the steps more.
void AddRing(std::vector<PagePoint>& centres, PagePoint point, const TextSize& size,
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
std::vector<PagePoint> WiderCandidates(const std::vector<PagePoint>& points, const TextSize& size) {
  std::vector<PagePoint> centres;
  for (const PagePoint& point : points)
    AddRing(centres, point, size, {0.0, 4.0, 8.0, 14.0, 22.0, 32.0});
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
  AddRing(centres, end, size, {0.0, 6.0, 12.0});
}

void PlaceHourLabels(LabelPlacer& placer, const ChartGeometry& geometry, const SunPathTable& table,
                     float radToDeg) {
  const CurveStyle style = PrintedCurveStyle(geometry.kind, geometry.turned);
  const PagePoint down{0, 1};
  for (int hour = 1; hour <= 24; ++hour) {
    const int q = hour * quartersPerHour;
    std::vector<Entry> entries;
    for (int d = 1; d <= lastDayIndex; ++d) {
      const float altitude = table.sunAltitude[q][d];
      const float azimuth = table.sunAzimuth[q][d];
      if (altitude < missingThreshold || azimuth < missingThreshold) continue;
      entries.push_back({d, ToPage(geometry, style.project(altitude, azimuth, radToDeg))});
    }
    if (entries.empty()) continue;
    // The lower end first: the one whose sun stands lowest.
    auto altitudeOf = [&](const Entry& entry) { return table.sunAltitude[q][entry.dayIndex]; };
    const bool lowLast = altitudeOf(entries.back()) <= altitudeOf(entries.front());
    const std::string text = std::to_string(hour);
    const TextSize size = placer.Measure(text, LabelKind::hour);
    std::vector<PagePoint> centres;
    for (bool last : {lowLast, !lowLast}) {
      const Entry& end = last ? entries.back() : entries.front();
      const Entry& next = last ? entries[entries.size() > 1 ? entries.size() - 2 : 0]
                               : entries[entries.size() > 1 ? 1 : 0];
      PagePoint fallback = down;
      if (geometry.kind == PrintedChartKind::polar) {
        fallback = UnitFrom(geometry.origin, end.point, down);
      }
      AddHourCandidates(centres, end.point, UnitFrom(next.point, end.point, fallback), size);
    }
    placer.Place(LabelKind::hour, text, centres, Zone::inside, std::nullopt, [&] {
      std::vector<PagePoint> points;
      for (const Entry& entry : entries) points.push_back(entry.point);
      return WiderCandidates(points, size);
    });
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
        const PagePoint inward = UnitFrom(point, geometry.origin, {0, -1});
        const double distance = labelGap + HalfExtent(size, inward.x, inward.y);
        centres.push_back(Offset(point, inward.x * distance, inward.y * distance));
        centres.push_back(Offset(point, inward.x * (distance + 6), inward.y * (distance + 6)));
      }
    }
    placer.Place(LabelKind::date, text, centres, Zone::inside,
                 static_cast<size_t>((d - firstDayCurve) / dayCurveStep),
                 [&] { return WiderCandidates(points, size); });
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

PageCurves ComputePageCurves(const ChartGeometry& geometry, const SunPathTable& table,
                             float radToDeg) {
  const CurveStyle style = PrintedCurveStyle(geometry.kind, geometry.turned);
  PageCurves curves;
  PieceRecorder recorder(geometry);
  for (int d = firstDayCurve; d <= lastDayIndex; d += dayCurveStep) {
    DrawDayCurve(table, d, style, radToDeg, recorder);
    curves.dayCurves.push_back(recorder.Take());
  }
  for (int q = quartersPerHour; q <= lastQuarterIndex; q += quartersPerHour) {
    DrawHourLine(table, q, style, radToDeg, recorder);
    curves.hourLines.push_back(recorder.Take());
  }
  return curves;
}

std::vector<PlacedLabel> PlaceLabels(const ChartGeometry& geometry, const PageCurves& curves,
                                     const SunPathTable& table, const PassValues& values,
                                     float latitudeDegrees, const MeasureText& measure) {
  LabelPlacer placer(geometry, curves, measure);
  PlaceCaption(placer, geometry, latitudeDegrees);
  if (geometry.kind == PrintedChartKind::polar) {
    PlacePolarGraduations(placer, geometry);
  } else {
    PlaceRectangularGraduations(placer, geometry);
  }
  PlaceDateLabels(placer, geometry, table, values.radToDeg);
  PlaceHourLabels(placer, geometry, table, values.radToDeg);
  return placer.Take();
}

bool BoxesMeet(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool CrossesFrame(const ChartGeometry& geometry, const Box& box) {
  const Box& frame = geometry.frame;
  if (geometry.kind == PrintedChartKind::rectangular) {
    const bool meets = BoxesMeet(box, frame);
    const bool within = box.left > frame.left && box.right < frame.right && box.top > frame.top &&
                        box.bottom < frame.bottom;
    return meets && !within;
  }
  const PagePoint centre = geometry.origin;
  const double radius = frame.Width() / 2;
  const double nearest = Distance(centre, {std::clamp(centre.x, box.left, box.right),
                                           std::clamp(centre.y, box.top, box.bottom)});
  double farthest = 0;
  for (double x : {box.left, box.right}) {
    for (double y : {box.top, box.bottom}) farthest = std::max(farthest, Distance(centre, {x, y}));
  }
  return nearest <= radius && farthest >= radius;
}

}  // namespace korumba
