// A uniform grid of buckets over a list of segments, so that the placer's tests of a label's box
// look only at the segments near it. A query gives exactly what a look at every segment gives:
// it visits every segment whose bounding box meets the box asked about, each once, and the
// caller applies its own exact test to each.
#ifndef KORUMBA_LABELS_SEGMENT_INDEX_H_
#define KORUMBA_LABELS_SEGMENT_INDEX_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "page/page_geometry.h"

namespace korumba {

// A straight step of a piece of a curve on the page, from and to the same point for a dot, and
// the index of its curve in the list it came from.
struct CurveSegment {
  PagePoint from;
  PagePoint to;
  size_t curve;
};

// Returns the box that bounds segment.
Box BoundsOf(const CurveSegment& segment);

// Returns whether segment has a point in box (its edges included).
bool SegmentMeetsBox(const CurveSegment& segment, const Box& box);

class SegmentIndex {
 public:
  // Sorts segments into square buckets of about bucketSize points over the box that bounds them
  // (at most maxBuckets a side). Keeps its own copy of segments.
  explicit SegmentIndex(std::vector<CurveSegment> segments, double bucketSize = 24);

  const std::vector<CurveSegment>& Segments() const { return segments_; }

  // Calls visit(segment) for every segment whose bounding box meets box, and maybe for some
  // near it, never twice for one segment, in no set order; stops at, and returns, the first
  // true it returns. A box or segment with a NaN coordinate is taken to meet everything.
  template <typename Visit>
  bool AnyNear(const Box& box, Visit&& visit) const;

  // Calls visit(segment) for the segments from begin to before end, in their order, but gives up
  // at once each run of runLength of them (by its index) whose bounding box makes skip true. For
  // a scan whose test to pass a segment over only grows with its bounding box and with what visit
  // has seen, that is what visiting them all gives.
  template <typename Skip, typename Visit>
  void InOrder(size_t begin, size_t end, Skip&& skip, Visit&& visit) const;

  // Returns whether any segment has a point in box (SegmentMeetsBox).
  bool AnyMeets(const Box& box) const;

  // Returns how many segments have a point in box (SegmentMeetsBox).
  size_t CountMeeting(const Box& box) const;

  // Returns how many segments start (from) in box, its edges included: for an index of dots,
  // how many of its points lie in box.
  size_t CountStartsWithin(const Box& box) const;

  static constexpr size_t maxBuckets = 256;
  static constexpr size_t runLength = 8;

 private:
  // The bucket of a coordinate on one axis: the lowest for a NaN when low, else the highest.
  size_t Cell(double coordinate, double origin, double scale, size_t cells, bool low) const;
  size_t Column(double x, bool low) const { return Cell(x, left_, xScale_, columns_, low); }
  size_t Row(double y, bool low) const { return Cell(y, top_, yScale_, rows_, low); }

  std::vector<CurveSegment> segments_;
  std::vector<Box> runBounds_;  // of each run of runLength segments
  double left_ = 0;
  double top_ = 0;
  double xScale_ = 0;  // buckets a point
  double yScale_ = 0;
  size_t columns_ = 1;
  size_t rows_ = 1;
  // The segments of bucket b are entries_[starts_[b]] up to entries_[starts_[b + 1]], buckets
  // row after row; each segment is entered in every bucket its bounding box meets.
  std::vector<uint32_t> starts_;
  std::vector<uint32_t> entries_;
  // The first column and row of each segment's buckets: a query visits a segment in the first
  // of its buckets that the query covers, and so once.
  std::vector<uint16_t> firstColumns_;
  std::vector<uint16_t> firstRows_;
};

template <typename Visit>
bool SegmentIndex::AnyNear(const Box& box, Visit&& visit) const {
  const size_t left = Column(box.left, true);
  const size_t right = Column(box.right, false);
  const size_t top = Row(box.top, true);
  const size_t bottom = Row(box.bottom, false);
  for (size_t row = top; row <= bottom; ++row) {
    for (size_t column = left; column <= right; ++column) {
      const size_t bucket = row * columns_ + column;
      for (uint32_t e = starts_[bucket]; e < starts_[bucket + 1]; ++e) {
        const uint32_t s = entries_[e];
        const bool first = column == std::max<size_t>(firstColumns_[s], left) &&
                           row == std::max<size_t>(firstRows_[s], top);
        if (first && visit(segments_[s])) return true;
      }
    }
  }
  return false;
}

template <typename Skip, typename Visit>
void SegmentIndex::InOrder(size_t begin, size_t end, Skip&& skip, Visit&& visit) const {
  for (size_t i = begin; i < end;) {
    const size_t run = i / runLength;
    const size_t runEnd = std::min(end, (run + 1) * runLength);
    if (skip(runBounds_[run])) {
      i = runEnd;
      continue;
    }
    for (; i < runEnd; ++i) visit(segments_[i]);
  }
}

}  // namespace korumba

#endif  // KORUMBA_LABELS_SEGMENT_INDEX_H_
