#include "labels/label_placer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korumba {
namespace {

TEST(LabelPlacerTest, BoxesMeetWhenTheyShareAPoint) {
  const Box box{10, 10, 20, 20};
  EXPECT_TRUE(BoxesMeet(box, {15, 15, 30, 30}));
  EXPECT_TRUE(BoxesMeet(box, {20, 0, 25, 10}));   // a corner
  EXPECT_TRUE(BoxesMeet(box, {12, 12, 13, 13}));  // within
  EXPECT_FALSE(BoxesMeet(box, {21, 10, 30, 20}));
  EXPECT_FALSE(BoxesMeet(box, {10, 21, 20, 30}));
}

TEST(LabelPlacerTest, SegmentMeetsABoxWhereItHasAPointInIt) {
  const Box box{10, 10, 20, 20};
  struct Case {
    PagePoint from;
    PagePoint to;
    bool meets;
  };
  const Case cases[] = {{{0, 15}, {30, 15}, true},   // straight through
                        {{12, 12}, {13, 13}, true},  // within
                        {{0, 0}, {10, 10}, true},    // to a corner
                        {{15, 15}, {15, 15}, true},  // a dot within
                        {{0, 19}, {19, 0}, false},   // past a corner
                        {{0, 21}, {30, 21}, false},  // below
                        {{21, 0}, {21, 30}, false},  // beside
                        {{0, 30}, {9, 0}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentMeetsBox({c.from, c.to, 0}, box), c.meets)
        << c.from.x << "," << c.from.y << " " << c.to.x << "," << c.to.y;
  }
}

// The side of the frame by which the placer decides where a label may go, which the tests of
// the placed labels check.
TEST(LabelPlacerTest, BoxesLieInsideOutsideOrAcrossTheFrame) {
  const ChartGeometry polar = MakeChartGeometry(PrintedChartKind::polar, 34.5f, Paper::a4);
  const PagePoint centre = polar.origin;
  const double radius = polar.frame.Width() / 2;
  auto polarSide = [&](double left, double top, double right, double bottom) {
    return SideOfFrame(polar,
                       {centre.x + left, centre.y + top, centre.x + right, centre.y + bottom});
  };
  EXPECT_EQ(polarSide(-5, -5, 5, 5), FrameSide::inside);
  EXPECT_EQ(polarSide(-5, radius - 2, 5, radius + 2), FrameSide::across);
  // Among the ticks.
  EXPECT_EQ(polarSide(-5, radius + 2, 5, radius + 9), FrameSide::across);
  EXPECT_EQ(polarSide(-5, radius + tickLength + 2, 5, radius + 20), FrameSide::outside);
  // A box in the corner of the circle's bounding box is outside the circle.
  const Box& square = polar.frame;
  EXPECT_EQ(SideOfFrame(polar, {square.left, square.top, square.left + 10, square.top + 10}),
            FrameSide::outside);

  const ChartGeometry rectangular =
      MakeChartGeometry(PrintedChartKind::rectangular, 34.5f, Paper::a4);
  const Box& frame = rectangular.frame;
  auto rectangularSide = [&](double left, double top, double right, double bottom) {
    return SideOfFrame(
        rectangular, {frame.left + left, frame.top + top, frame.left + right, frame.top + bottom});
  };
  EXPECT_EQ(rectangularSide(2, 2, 9, 9), FrameSide::inside);
  EXPECT_EQ(rectangularSide(0.5, 2, 9, 9), FrameSide::across);  // too close
  EXPECT_EQ(rectangularSide(-4, 2, 4, 9), FrameSide::across);
  EXPECT_EQ(rectangularSide(-12, 2, -4, 9), FrameSide::across);  // among the ticks
  EXPECT_EQ(rectangularSide(-30, 2, -10, 9), FrameSide::outside);
  EXPECT_EQ(SideOfFrame(rectangular,
                        {frame.left + 10, frame.bottom - 2, frame.left + 20, frame.bottom + 2}),
            FrameSide::across);
}

}  // namespace
}  // namespace korumba
