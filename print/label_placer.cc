/*
 * Finds places for labels one at a time by scoring candidate centres and keeping the cheapest.
 * Place measures the text, Cheapest scores each centre by collisions, side of the frame, curves
 * crossed and order in the list, and the winner joins placed_, which later searches must avoid.
 * The order of calls therefore matters: a label placed early has the freer choice, and none is
 * moved afterwards. The curves are cut into segments once, at construction, each with the index of
 * its curve, so that crossings and distances can be worked out segment by segment.
 */
#include "print/label_placer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace korumba {
namespace {

// What a label's crossing of a curve costs: the dates must not hide the day curves; an hour
// figure across an hour line is only a little harder to read.
constexpr double dayCurveCost = 100;
constexpr double hourLineCost = 3;
// Makes the earlier of two otherwise equal places win, so callers should list the preferred
// centres first. It takes 300 steps down the list to weigh as much as crossing one hour line
// segment.
constexpr double candidateOrderCost = 0.01;
// A date nearer to another day curve than to its own would be read as that curve's.
constexpr double ambiguityCost = 50;
// More than any free place can cost.
constexpr double notFreeCost = 1e9;

// A piece of one point becomes a segment of no length, so that dots too count as crossed or near.
// The code that uses segments must therefore cope with equal ends.
void AddSegments(const PageCurve& curve, size_t index, std::vector<CurveSegment>& segments) {
  for (const auto& piece : curve) {
    if (piece.size() == 1) segments.push_back({piece[0], piece[0], index});
    for (size_t i = 1; i < piece.size(); ++i) segments.push_back({piece[i - 1], piece[i], index});
  }
}

// The square of the distance from point to the segment.
double SquaredDistanceToSegment(PagePoint point, const CurveSegment& segment) {
  const double dx = segment.to.x - segment.from.x;
  const double dy = segment.to.y - segment.from.y;
  const double squared = dx * dx + dy * dy;
  // The position along the segment of the point nearest to it, held to its ends; a dot has no
  // direction and would divide by zero. From (0, 0) to (10, 0), the point (13, 4) gives 1.3, held
  // to 1, and a squared distance of 9 + 16 = 25.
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

// Clamping the centre to the box gives the box's nearest point, so the distance is 0 when the
// centre lies within it.
double NearestToCentre(const ChartGeometry& geometry, const Box& box) {
  const PagePoint centre = geometry.origin;
  return Distance(centre, {std::clamp(centre.x, box.left, box.right),
                           std::clamp(centre.y, box.top, box.bottom)});
}

// The farthest point of a box from any point is one of its corners, so four distances are enough.
double FarthestFromCentre(const ChartGeometry& geometry, const Box& box) {
  double farthest = 0;
  for (double x : {box.left, box.right}) {
    for (double y : {box.top, box.bottom}) {
      farthest = std::max(farthest, Distance(geometry.origin, {x, y}));
    }
  }
  return farthest;
}

bool IsWithinFrame(const ChartGeometry& geometry, const Box& box) {
  if (geometry.kind == PrintedChartKind::rectangular) {
    const Box& frame = geometry.frame;
    return box.left > frame.left + 1 && box.right < frame.right - 1 && box.top > frame.top + 1 &&
           box.bottom < frame.bottom - 1;
  }
  return FarthestFromCentre(geometry, box) < geometry.frame.Width() / 2 - 1;
}

// Stricter than lying outside the frame: the box must also clear the tick marks by more than 1.
bool IsBeyondTicks(const ChartGeometry& geometry, const Box& box) {
  if (geometry.kind == PrintedChartKind::rectangular) {
    return !BoxesMeet(box, Grown(geometry.frame, tickLength + 1));
  }
  return NearestToCentre(geometry, box) > geometry.frame.Width() / 2 + tickLength + 1;
}

PlacedLabel LabelCentredOn(LabelKind kind, const std::string& text, const TextSize& size,
                           PagePoint centre) {
  const double height = size.ascent + size.descent;
  const Box box{centre.x - size.width / 2, centre.y - height / 2, centre.x + size.width / 2,
                centre.y + height / 2};
  // The baseline lies one ascent below the top of the box, as y grows downwards.
  return {kind, text, {box.left, box.top + size.ascent}, box};
}

}  // namespace

bool BoxesMeet(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

double Distance(PagePoint a, PagePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::vector<CurveSegment> SegmentsOf(const std::vector<PageCurve>& curves) {
  std::vector<CurveSegment> segments;
  for (size_t curve = 0; curve < curves.size(); ++curve)
    AddSegments(curves[curve], curve, segments);
  return segments;
}

std::vector<CurveSegment> SegmentsOf(const std::vector<PageHourLine>& lines) {
  std::vector<CurveSegment> segments;
  for (size_t line = 0; line < lines.size(); ++line)
    AddSegments(lines[line].pieces, line, segments);
  return segments;
}

// Liang and Barsky's clipping.
bool SegmentMeetsBox(const CurveSegment& segment, const Box& box) {
  // Most segments lie wholly to one side of the box.
  if (std::max(segment.from.x, segment.to.x) < box.left ||
      std::min(segment.from.x, segment.to.x) > box.right ||
      std::max(segment.from.y, segment.to.y) < box.top ||
      std::min(segment.from.y, segment.to.y) > box.bottom) {
    return false;
  }
  // Each edge narrows the part of the segment, from 0 to 1, that can lie in the box. For the box
  // 0, 0, 10, 10 and the segment from (-5, 5) to (5, 5), the left edge sets enter to 0.5, the
  // right edge gives 1.5 and leaves leave at 1, so they meet.
  const double dx = segment.to.x - segment.from.x;
  const double dy = segment.to.y - segment.from.y;
  double enter = 0;
  double leave = 1;
  const std::array<std::pair<double, double>, 4> edges{{{-dx, segment.from.x - box.left},
                                                        {dx, box.right - segment.from.x},
                                                        {-dy, segment.from.y - box.top},
                                                        {dy, box.bottom - segment.from.y}}};
  for (const auto& [p, q] : edges) {
    // The segment runs parallel to this edge: it is either wholly beyond it or not limited by it.
    // For a dot this holds at all four edges, which makes the test whether the point is in the
    // box.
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

// A box that stays clear of the frame line but comes too near it, or lies among the ticks, also
// counts as across.
FrameSide SideOfFrame(const ChartGeometry& geometry, const Box& box) {
  if (IsWithinFrame(geometry, box)) return FrameSide::inside;
  if (IsBeyondTicks(geometry, box)) return FrameSide::outside;
  return FrameSide::across;
}

LabelPlacer::LabelPlacer(const ChartGeometry& geometry, const PageCurves& curves,
                         const MeasureText& measure)
    : geometry_(geometry),
      measure_(measure),
      daySegments_(SegmentsOf(curves.dayCurves)),
      hourSegments_(SegmentsOf(curves.hourLines)) {}

void LabelPlacer::Place(LabelKind kind, const std::string& text,
                        const std::vector<PagePoint>& centres, FrameSide side,
                        std::optional<size_t> ownDayCurve,
                        const std::function<std::vector<PagePoint>()>& wider) {
  const TextSize size = measure_(text, kind);
  Choice choice = Cheapest(kind, text, size, centres, side, ownDayCurve);
  // The wider places are computed only when no given centre is free, and they win only if cheaper.
  // With no centres at all the first cost is infinite, so any wider place wins; if there are none
  // either, no label is added.
  if (!choice.free && wider) {
    const Choice widerChoice = Cheapest(kind, text, size, wider(), side, ownDayCurve);
    if (widerChoice.cost < choice.cost) choice = widerChoice;
  }
  if (choice.label) placed_.push_back(*choice.label);
}

// The label goes where it is told, without a check for room, but later labels keep clear of it.
void LabelPlacer::PlaceAt(LabelKind kind, const std::string& text, PagePoint origin) {
  const TextSize size = measure_(text, kind);
  placed_.push_back(
      {kind,
       text,
       origin,
       {origin.x, origin.y - size.ascent, origin.x + size.width, origin.y + size.descent}});
}

// A place that is not free counts only when no place is.
LabelPlacer::Choice LabelPlacer::Cheapest(LabelKind kind, const std::string& text,
                                          const TextSize& size,
                                          const std::vector<PagePoint>& centres, FrameSide side,
                                          std::optional<size_t> ownDayCurve) const {
  Choice best{std::nullopt, std::numeric_limits<double>::infinity(), false};
  for (size_t i = 0; i < centres.size(); ++i) {
    const PlacedLabel label = LabelCentredOn(kind, text, size, centres[i]);
    // The costs only add up, so a place is given up as soon as it costs more than the best one
    // so far.
    const bool free = IsFree(label.box, side);
    // A place that is not free costs at least 1e9, plus another 1e9 for each label it meets. Where
    // nothing is free, the fewest collisions therefore decide before any curve does: two
    // collisions cost 3e9, a wrong side alone 1e9.
    double cost = candidateOrderCost * static_cast<double>(i) +
                  (free ? 0 : notFreeCost * (1 + Collisions(label.box)));
    if (cost >= best.cost) continue;
    cost += CurveCost(label.box);
    if (cost >= best.cost) continue;
    // Half the cost of crossing one day curve segment, so a place that might be misread is still
    // preferred to one that hides a piece of a curve.
    if (ownDayCurve && !IsNearestDayCurve(centres[i], *ownDayCurve)) cost += ambiguityCost;
    if (cost < best.cost) best = {label, cost, free};
  }
  return best;
}

// The side must be exactly the one asked for, so with inside or outside a box too near the frame
// is refused.
bool LabelPlacer::IsFree(const Box& box, FrameSide side) const {
  const PageSize& page = geometry_.page;
  const double edge = pageMargin / 2;
  if (box.left < edge || box.top < edge || box.right > page.width - edge ||
      box.bottom > page.height - edge) {
    return false;
  }
  if (Collisions(box) > 0) return false;
  return SideOfFrame(geometry_, box) == side;
}

// Squared distances order the same way as distances and save the roots. A tie counts for the
// label's own curve.
bool LabelPlacer::IsNearestDayCurve(PagePoint point, size_t curve) const {
  double own = std::numeric_limits<double>::infinity();
  double other = own;
  for (const CurveSegment& segment : daySegments_) {
    double& nearest = segment.curve == curve ? own : other;
    nearest = std::min(nearest, SquaredDistanceToSegment(point, segment));
  }
  return own <= other;
}

int LabelPlacer::Collisions(const Box& box) const {
  int count = 0;
  // Growing the box by 1 demands a gap of more than 1 between labels: a right edge at 20 and a
  // left edge at 21 still collide.
  for (const PlacedLabel& other : placed_) count += BoxesMeet(Grown(box, 1), other.box);
  return count;
}

double LabelPlacer::CurveCost(const Box& box) const {
  double cost = 0;
  for (const CurveSegment& segment : daySegments_) {
    // The cost is per segment, not per curve: a day curve with three segments touching the box
    // costs 300.
    cost += dayCurveCost * SegmentMeetsBox(segment, box);
  }
  for (const CurveSegment& segment : hourSegments_) {
    cost += hourLineCost * SegmentMeetsBox(segment, box);
  }
  return cost;
}

}  // namespace korumba
