#include "labels/segment_index.h"

#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace korumba {
namespace {

// The box that bounds the finite coordinates of segments; empty (left above right) without any.
Box FiniteBounds(const std::vector<CurveSegment>& segments) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  Box bounds{inf, inf, -inf, -inf};
  for (const CurveSegment& segment : segments) {
    for (const PagePoint& point : {segment.from, segment.to}) {
      if (std::isfinite(point.x)) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.right = std::max(bounds.right, point.x);
      }
      if (std::isfinite(point.y)) {
        bounds.top = std::min(bounds.top, point.y);
        bounds.bottom = std::max(bounds.bottom, point.y);
      }
    }
  }
  return bounds;
}

// The buckets along an axis of the given extent, and the scale that maps it onto them.
std::pair<size_t, double> Cells(double extent, double bucketSize) {
  if (!(extent > 0)) return {1, 0};
  const double wanted = std::ceil(extent / bucketSize);
  const size_t cells = wanted >= SegmentIndex::maxBuckets
                           ? SegmentIndex::maxBuckets
                           : std::max<size_t>(1, static_cast<size_t>(wanted));
  return {cells, static_cast<double>(cells) / extent};
}

// The runs' bounds are the min and max of the same coordinates, so no segment's bounding box
// reaches beyond its run's.
std::vector<Box> RunBoundsOf(const std::vector<CurveSegment>& segments) {
  std::vector<Box> runs;
  for (size_t begin = 0; begin < segments.size(); begin += SegmentIndex::runLength) {
    const size_t end = std::min(begin + SegmentIndex::runLength, segments.size());
    Box bounds = BoundsOf(segments[begin]);
    for (size_t i = begin + 1; i < end; ++i) {
      const Box next = BoundsOf(segments[i]);
      bounds = {std::min(bounds.left, next.left), std::min(bounds.top, next.top),
                std::max(bounds.right, next.right), std::max(bounds.bottom, next.bottom)};
    }
    runs.push_back(bounds);
  }
  return runs;
}

}  // namespace

Box BoundsOf(const CurveSegment& segment) {
  return {std::min(segment.from.x, segment.to.x), std::min(segment.from.y, segment.to.y),
          std::max(segment.from.x, segment.to.x), std::max(segment.from.y, segment.to.y)};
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

SegmentIndex::SegmentIndex(std::vector<CurveSegment> segments, double bucketSize)
    : segments_(std::move(segments)), runBounds_(RunBoundsOf(segments_)) {
  const Box bounds = FiniteBounds(segments_);
  if (bounds.left <= bounds.right) {
    left_ = bounds.left;
    std::tie(columns_, xScale_) = Cells(bounds.right - bounds.left, bucketSize);
  }
  if (bounds.top <= bounds.bottom) {
    top_ = bounds.top;
    std::tie(rows_, yScale_) = Cells(bounds.bottom - bounds.top, bucketSize);
  }
  // Counted first, then entered, so that each bucket's segments lie together and in order.
  struct Span {
    size_t left, right, top, bottom;
  };
  std::vector<Span> spans;
  spans.reserve(segments_.size());
  starts_.assign(columns_ * rows_ + 1, 0);
  for (const CurveSegment& s : segments_) {
    const Span span{std::min(Column(s.from.x, true), Column(s.to.x, true)),
                    std::max(Column(s.from.x, false), Column(s.to.x, false)),
                    std::min(Row(s.from.y, true), Row(s.to.y, true)),
                    std::max(Row(s.from.y, false), Row(s.to.y, false))};
    spans.push_back(span);
    firstColumns_.push_back(static_cast<uint16_t>(span.left));
    firstRows_.push_back(static_cast<uint16_t>(span.top));
    for (size_t row = span.top; row <= span.bottom; ++row) {
      for (size_t column = span.left; column <= span.right; ++column) {
        ++starts_[row * columns_ + column + 1];
      }
    }
  }
  for (size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
  entries_.resize(starts_.back());
  std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
  for (size_t s = 0; s < spans.size(); ++s) {
    for (size_t row = spans[s].top; row <= spans[s].bottom; ++row) {
      for (size_t column = spans[s].left; column <= spans[s].right; ++column) {
        entries_[next[row * columns_ + column]++] = static_cast<uint32_t>(s);
      }
    }
  }
}

// The mapping only adds and multiplies by a positive scale, both monotonic in floating point, so
// a box that meets a segment's bounding box covers a bucket of that segment.
size_t SegmentIndex::Cell(double coordinate, double origin, double scale, size_t cells,
                          bool low) const {
  if (std::isnan(coordinate)) return low ? 0 : cells - 1;
  const double cell = (coordinate - origin) * scale;
  if (!(cell >= 0)) return 0;  // also where the scale is 0 and the coordinate infinite
  if (cell >= static_cast<double>(cells - 1)) return cells - 1;
  return static_cast<size_t>(cell);
}

bool SegmentIndex::AnyMeets(const Box& box) const {
  return AnyNear(box, [&](const CurveSegment& segment) { return SegmentMeetsBox(segment, box); });
}

size_t SegmentIndex::CountMeeting(const Box& box) const {
  size_t count = 0;
  AnyNear(box, [&](const CurveSegment& segment) {
    count += SegmentMeetsBox(segment, box);
    return false;
  });
  return count;
}

size_t SegmentIndex::CountStartsWithin(const Box& box) const {
  size_t count = 0;
  AnyNear(box, [&](const CurveSegment& segment) {
    const PagePoint& p = segment.from;
    count += p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
    return false;
  });
  return count;
}

}  // namespace korumba
