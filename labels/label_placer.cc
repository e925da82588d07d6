#include "labels/label_placer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace korumba {
namespace {

// What a label's crossing of an hour line costs, for the line is cut there, and more where a
// point of the table on it is cut off.
constexpr double hourLineCost = 3;
constexpr double hourPointCost = 6;
constexpr double candidateOrderCost = 0.01;
// How much nearer the label of a curve stands to its own curve than to any other of its kind.
constexpr double nearerMargin = 1;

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

double SquaredDistanceFromBox(PagePoint point, const Box& box) {
  const double dx = point.x - std::clamp(point.x, box.left, box.right);
  const double dy = point.y - std::clamp(point.y, box.top, box.bottom);
  return dx * dx + dy * dy;
}

double DistanceFromBox(PagePoint point, const Box& box) {
  return std::sqrt(SquaredDistanceFromBox(point, box));
}

std::vector<CurveSegment> DotsOf(const std::vector<const PageCurve*>& lines) {
  std::vector<CurveSegment> dots;
  for (size_t line = 0; line < lines.size(); ++line) {
    for (const auto& piece : *lines[line]) {
      for (const PagePoint& point : piece) dots.push_back({point, point, line});
    }
  }
  return dots;
}

double FarthestFromCentre(const LabelArea& area, const Box& box) {
  double farthest = 0;
  for (double x : {box.left, box.right}) {
    for (double y : {box.top, box.bottom}) {
      farthest = std::max(farthest, Distance(area.centre, {x, y}));
    }
  }
  return farthest;
}

bool IsWithinFrame(const LabelArea& area, const Box& box) {
  const Box& frame = area.frame;
  if (area.frameShape == LabelArea::FrameShape::rectangle) {
    return box.left > frame.left + 1 && box.right < frame.right - 1 && box.top > frame.top + 1 &&
           box.bottom < frame.bottom - 1;
  }
  return FarthestFromCentre(area, box) < frame.Width() / 2 - 1;
}

bool IsBeyondTicks(const LabelArea& area, const Box& box) {
  if (area.frameShape == LabelArea::FrameShape::rectangle) {
    return !BoxesMeet(box, Grown(area.frame, area.tickLength + 1));
  }
  return DistanceFromBox(area.centre, box) > area.frame.Width() / 2 + area.tickLength + 1;
}

PlacedLabel LabelIn(LabelKind kind, const std::string& text, const TextSize& size, const Box& box) {
  return {kind, text, {box.left, box.top + size.ascent}, box};
}

}  // namespace

Box BoxCentredOn(const TextSize& size, PagePoint centre) {
  const double height = size.ascent + size.descent;
  return {centre.x - size.width / 2, centre.y - height / 2, centre.x + size.width / 2,
          centre.y + height / 2};
}

bool BoxesMeet(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Page distances are far from overflow: the plain root is exact enough and much faster than hypot.
double Distance(PagePoint a, PagePoint b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

Box Grown(const Box& box, double by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

std::vector<CurveSegment> SegmentsOf(const std::vector<const PageCurve*>& curves) {
  std::vector<CurveSegment> segments;
  for (size_t curve = 0; curve < curves.size(); ++curve) {
    AddSegments(*curves[curve], curve, segments);
  }
  return segments;
}

double DistanceFromBox(const CurveSegment& segment, const Box& box) {
  if (SegmentMeetsBox(segment, box)) return 0;
  // Apart, the nearest points are an end of the segment or a corner of the box. The root is
  // monotonic, so the root of the least square is the least of the roots, to the bit.
  double nearest =
      std::min(SquaredDistanceFromBox(segment.from, box), SquaredDistanceFromBox(segment.to, box));
  for (double x : {box.left, box.right}) {
    for (double y : {box.top, box.bottom}) {
      nearest = std::min(nearest, SquaredDistanceToSegment({x, y}, segment));
    }
  }
  return std::sqrt(nearest);
}

FrameSide SideOfFrame(const LabelArea& area, const Box& box) {
  if (IsWithinFrame(area, box)) return FrameSide::inside;
  if (IsBeyondTicks(area, box)) return FrameSide::outside;
  return FrameSide::across;
}

LabelPlacer::LabelPlacer(const LabelArea& area, const std::vector<const PageCurve*>& dayCurves,
                         const std::vector<const PageCurve*>& hourLines, const MeasureText& measure)
    : area_(area),
      measure_(measure),
      daySegments_(SegmentsOf(dayCurves)),
      hourSegments_(SegmentsOf(hourLines)),
      hourPoints_(DotsOf(hourLines)) {}

bool LabelPlacer::Place(LabelKind kind, const std::string& text,
                        const std::vector<PagePoint>& centres, FrameSide side,
                        std::optional<NamedCurve> named,
                        const std::function<std::vector<PagePoint>()>& wider) {
  const TextSize size = measure_(text, kind);
  Choice choice = Cheapest(kind, text, size, centres, side, named);
  if (!choice.nearest && wider) {
    Choice widerChoice = Cheapest(kind, text, size, wider(), side, named);
    choice.nearest = std::move(widerChoice.nearest);
    if (!choice.any) choice.any = std::move(widerChoice.any);
  }
  // A date nearer to another day curve than to its own may be read as that curve's, but where the
  // curves crowd near the horizon there is at times no other place for it.
  if (choice.nearest) {
    AddPlaced(std::move(*choice.nearest));
    return true;
  }
  if (choice.any && named && named->kind == NamedCurve::dayCurve) {
    AddPlaced(std::move(*choice.any));
    return true;
  }
  return false;
}

void LabelPlacer::PlaceAt(LabelKind kind, const std::string& text, PagePoint origin) {
  const TextSize size = measure_(text, kind);
  AddPlaced({kind,
             text,
             origin,
             {origin.x, origin.y - size.ascent, origin.x + size.width, origin.y + size.descent}});
}

LabelPlacer::Choice LabelPlacer::Cheapest(LabelKind kind, const std::string& text,
                                          const TextSize& size,
                                          const std::vector<PagePoint>& centres, FrameSide side,
                                          std::optional<NamedCurve> named) const {
  Choice choice;
  double nearestCost = std::numeric_limits<double>::infinity();
  double anyCost = nearestCost;
  for (size_t i = 0; i < centres.size(); ++i) {
    // The costs only add up, so a place is given up as soon as it costs more than the best one
    // so far.
    double cost = candidateOrderCost * static_cast<double>(i);
    if (cost >= nearestCost) break;
    // The label itself, with a copy of its text, is made only when it is the best so far.
    const Box box = BoxCentredOn(size, centres[i]);
    if (!IsFree(box, side)) continue;
    cost += HourLineCost(box);
    if (cost >= nearestCost) continue;
    if (!named || IsNearest(*named, box)) {
      choice.nearest = LabelIn(kind, text, size, box);
      nearestCost = cost;
    }
    if (cost < anyCost) {
      choice.any = LabelIn(kind, text, size, box);
      anyCost = cost;
    }
  }
  return choice;
}

bool LabelPlacer::IsFree(const Box& box, FrameSide side) const {
  const Box& usable = area_.usable;
  if (box.left < usable.left || box.top < usable.top || box.right > usable.right ||
      box.bottom > usable.bottom) {
    return false;
  }
  return SideOfFrame(area_, box) == side && !MeetsAnotherLabel(box) && !MeetsADayCurve(box);
}

bool LabelPlacer::IsNearest(NamedCurve named, const Box& box) const {
  const SegmentIndex& index = named.kind == NamedCurve::dayCurve ? daySegments_ : hourSegments_;
  // No segment is nearer than its bounding box, which gives most of them up at once.
  auto boundsDistance = [&](const Box& bounds) {
    const double dx = std::max({0.0, box.left - bounds.right, bounds.left - box.right});
    const double dy = std::max({0.0, box.top - bounds.bottom, bounds.top - box.bottom});
    return std::max(dx, dy);
  };
  // The segments of a curve lie together, in the order of the curves (SegmentsOf); they are
  // taken in their order, for the bound that gives some up depends on those before.
  const auto [begin, end] = std::equal_range(
      index.Segments().begin(), index.Segments().end(), CurveSegment{{}, {}, named.index},
      [](const CurveSegment& a, const CurveSegment& b) { return a.curve < b.curve; });
  double own = std::numeric_limits<double>::infinity();
  index.InOrder(
      static_cast<size_t>(begin - index.Segments().begin()),
      static_cast<size_t>(end - index.Segments().begin()),
      [&](const Box& runBounds) { return boundsDistance(runBounds) >= own; },
      [&](const CurveSegment& segment) {
        if (boundsDistance(BoundsOf(segment)) >= own) return;
        own = std::min(own, DistanceFromBox(segment, box));
      });
  // Only a segment whose bounding box is nearer than limit can be that near.
  const double limit = own + nearerMargin;
  return !index.AnyNear(Grown(box, limit), [&](const CurveSegment& segment) {
    return segment.curve != named.index && boundsDistance(BoundsOf(segment)) < limit &&
           DistanceFromBox(segment, box) <= limit;
  });
}

bool LabelPlacer::MeetsAnotherLabel(const Box& box) const {
  const Box grown = Grown(box, 1);
  return std::any_of(placedBoxes_.begin(), placedBoxes_.end(),
                     [&](const Box& other) { return BoxesMeet(grown, other); });
}

void LabelPlacer::AddPlaced(PlacedLabel label) {
  placedBoxes_.push_back(label.box);
  placed_.push_back(std::move(label));
}

bool LabelPlacer::MeetsADayCurve(const Box& box) const {
  return daySegments_.AnyMeets(Grown(box, dayCurveClearance));
}

// The costs are small whole numbers, so their sum is the same in any order.
double LabelPlacer::HourLineCost(const Box& box) const {
  return hourPointCost *
             static_cast<double>(hourPoints_.CountStartsWithin(Grown(box, hourPointClearance))) +
         hourLineCost * static_cast<double>(hourSegments_.CountMeeting(box));
}

}  // namespace korumba
