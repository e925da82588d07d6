/*
 * Checks SegmentIndex by comparing its answers with plain loops over the same segments. The random
 * tests draw segments and boxes from generators with fixed seeds, query the index and then repeat
 * the question segment by segment. AnyNear and InOrder are tested through callbacks that record
 * what they are handed, so visits, order and early stopping are checked as well as results. Small
 * hand-written cases cover stopping, coordinates that are not finite and an empty index.
 */
#include "labels/segment_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

namespace korumba {
namespace {

// The dot test comes first, so i = 77, a multiple of both 7 and 11, is a dot. The third member
// grows by one every 25 segments: 400 segments give 0 to 15. Draws inside braces run left to
// right, which keeps the sequence fixed for a seed.
std::vector<CurveSegment> RandomSegments(std::mt19937& random, size_t count) {
  std::uniform_real_distribution<double> x(-20, 860);
  std::uniform_real_distribution<double> y(-20, 620);
  std::uniform_real_distribution<double> step(-60, 60);
  std::vector<CurveSegment> segments;
  for (size_t i = 0; i < count; ++i) {
    const PagePoint from{x(random), y(random)};
    // Some dots, some long segments, the rest short steps, as curves on a page have.
    const PagePoint to = i % 7 == 0    ? from
                         : i % 11 == 0 ? PagePoint{x(random), y(random)}
                                       : PagePoint{from.x + step(random), from.y + step(random)};
    segments.push_back({from, to, i / 25});
  }
  return segments;
}

// Corners range 20 units further out than the segments' starts on each side, so some boxes hang
// over the edge or miss everything.
Box RandomBox(std::mt19937& random) {
  std::uniform_real_distribution<double> x(-40, 880);
  std::uniform_real_distribution<double> y(-40, 640);
  std::uniform_real_distribution<double> size(0, 70);
  const double left = x(random);
  const double top = y(random);
  return {left, top, left + size(random), top + size(random)};
}

size_t BruteCountMeeting(const std::vector<CurveSegment>& segments, const Box& box) {
  size_t count = 0;
  for (const CurveSegment& segment : segments) count += SegmentMeetsBox(segment, box);
  return count;
}

// Edges count as inside: a start at x = box.right is counted. The whole && chain adds 0 or 1.
size_t BruteCountStartsWithin(const std::vector<CurveSegment>& segments, const Box& box) {
  size_t count = 0;
  for (const CurveSegment& s : segments) {
    count += s.from.x >= box.left && s.from.x <= box.right && s.from.y >= box.top &&
             s.from.y <= box.bottom;
  }
  return count;
}

// Every query against a look at every segment, with buckets smaller and larger than the boxes.
TEST(SegmentIndexTest, QueriesGiveWhatALookAtEverySegmentGives) {
  std::mt19937 random(20260101);
  // Boxes are at most 70 wide, while 2000 exceeds the whole spread of the segments, whose x stays
  // within -80 to 920.
  for (double bucketSize : {3.0, 12.0, 100.0, 2000.0}) {
    const std::vector<CurveSegment> segments = RandomSegments(random, 400);
    const SegmentIndex index(segments, bucketSize);
    for (int query = 0; query < 2000; ++query) {
      const Box box = RandomBox(random);
      const size_t meeting = BruteCountMeeting(segments, box);
      ASSERT_EQ(index.CountMeeting(box), meeting) << bucketSize << " " << query;
      ASSERT_EQ(index.AnyMeets(box), meeting > 0) << bucketSize << " " << query;
      ASSERT_EQ(index.CountStartsWithin(box), BruteCountStartsWithin(segments, box));
    }
  }
}

// A segment is visited once, and every one whose bounding box meets the box is, also where the
// box lies across the edges of the grid or beyond it.
TEST(SegmentIndexTest, VisitsEachSegmentNearABoxOnce) {
  std::mt19937 random(7);
  const std::vector<CurveSegment> segments = RandomSegments(random, 300);
  const SegmentIndex index(segments, 10);
  const double inf = std::numeric_limits<double>::infinity();
  // Everything, then a box no segment can reach, then one that only steps past x = 860 can touch.
  std::vector<Box> boxes{{-inf, -inf, inf, inf}, {-500, -500, -400, -400}, {900, 0, 1000, 700}};
  for (int i = 0; i < 500; ++i) boxes.push_back(RandomBox(random));
  for (const Box& box : boxes) {
    std::vector<int> visits(segments.size(), 0);
    // Returning false keeps the scan going; a true would end it and leave later segments
    // uncounted.
    index.AnyNear(box, [&](const CurveSegment& segment) {
      // The position comes from the address, so the callback must receive elements of Segments()
      // itself, and these must keep the input's order to match segments[s] below.
      ++visits[static_cast<size_t>(&segment - index.Segments().data())];
      return false;
    });
    for (size_t s = 0; s < segments.size(); ++s) {
      const CurveSegment& g = segments[s];
      const bool near =
          std::min(g.from.x, g.to.x) <= box.right && std::max(g.from.x, g.to.x) >= box.left &&
          std::min(g.from.y, g.to.y) <= box.bottom && std::max(g.from.y, g.to.y) >= box.top;
      // A segment that is not near may still be visited, but no more than once.
      ASSERT_LE(visits[s], 1);
      if (near) {
        ASSERT_EQ(visits[s], 1) << s;
      }
    }
  }
}

// The scan of a curve for its nearest segment, whose bound depends on the segments before: run
// by run it gives the same least distance as segment by segment.
TEST(SegmentIndexTest, ASkippingScanInOrderGivesWhatTheFullScanGives) {
  std::mt19937 random(99);
  const std::vector<CurveSegment> segments = RandomSegments(random, 500);
  const SegmentIndex index(segments);
  // The larger of the separations along the two axes, 0 when the boxes touch or overlap: a.right =
  // 10 and b.left = 15 give 5 if the vertical gap is smaller.
  auto gap = [](const Box& a, const Box& b) {
    return std::max({0.0, a.left - b.right, b.left - a.right, a.top - b.bottom, b.top - a.bottom});
  };
  for (int query = 0; query < 300; ++query) {
    const Box box = RandomBox(random);
    // Varying both ends, 0 to 36 and 448 to 500, makes scans start and stop at many different
    // places.
    const size_t begin = static_cast<size_t>(query) % 37;
    const size_t end = segments.size() - static_cast<size_t>(query) % 53;
    double full = std::numeric_limits<double>::infinity();
    for (size_t s = begin; s < end; ++s) {
      const Box bounds = BoundsOf(segments[s]);
      // The value stored is not the gap tested, so the result depends on the order of visits.
      if (gap(box, bounds) < full) full = std::min(full, std::hypot(bounds.left - box.left, 1.0));
    }
    double skipping = std::numeric_limits<double>::infinity();
    std::vector<const CurveSegment*> order;
    // A box around a run is no further away than any segment in it. If its gap already reaches the
    // bound, no segment there could pass the test below, and skipping the run changes nothing.
    index.InOrder(
        begin, end, [&](const Box& run) { return gap(box, run) >= skipping; },
        [&](const CurveSegment& segment) {
          order.push_back(&segment);
          const Box bounds = BoundsOf(segment);
          if (gap(box, bounds) < skipping) {
            skipping = std::min(skipping, std::hypot(bounds.left - box.left, 1.0));
          }
        });
    ASSERT_EQ(skipping, full) << query;
    // order cannot be empty here: the bound starts infinite and the gaps are finite, so the first
    // run is not skipped.
    ASSERT_TRUE(std::is_sorted(order.begin(), order.end()));
    ASSERT_GE(order.front(), &index.Segments()[begin]);
    ASSERT_LT(order.back(), &index.Segments()[end]);
  }
}

TEST(SegmentIndexTest, StopsAtTheFirstTrue) {
  const SegmentIndex index({{{0, 0}, {10, 10}, 0}, {{5, 0}, {5, 10}, 1}}, 1);
  int visits = 0;
  // Both segments meet this box, so a scan that ignored the true would count 2.
  EXPECT_TRUE(index.AnyNear({0, 0, 10, 10}, [&](const CurveSegment&) { return ++visits > 0; }));
  EXPECT_EQ(visits, 1);
}

// A segment of a NaN or infinite coordinate, or none at all, is not lost.
TEST(SegmentIndexTest, KeepsSegmentsOfNoFiniteBounds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<CurveSegment> segments{
      {{nan, 5}, {nan, 5}, 0}, {{-inf, 50}, {inf, 50}, 1}, {{10, 10}, {20, 20}, 2}};
  const SegmentIndex index(segments, 1);
  for (const Box& box : {Box{0, 0, 30, 30}, Box{0, 45, 30, 55}, Box{100, 100, 120, 120}}) {
    // The expected count comes from SegmentMeetsBox, so the index must agree with it on NaN and
    // infinity too.
    EXPECT_EQ(index.CountMeeting(box), BruteCountMeeting(segments, box));
  }
  EXPECT_EQ(SegmentIndex({}, 1).CountMeeting({0, 0, 1, 1}), 0u);
}

}  // namespace
}  // namespace korumba
