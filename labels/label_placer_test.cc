#include "labels/label_placer.h"

#include <gtest/gtest.h>

#include <optional>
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

// A page of 200 by 100 points whose labels keep 5 points from its edges, with a rectangular
// frame or a circle of radius 30 round (100, 50), ticks of 6 points.
LabelArea RectangleArea() {
  return {{5, 5, 195, 95}, LabelArea::FrameShape::rectangle, {50, 20, 150, 80}, {100, 80}, 6};
}

LabelArea CircleArea() {
  return {{5, 5, 195, 95}, LabelArea::FrameShape::circle, {70, 20, 130, 80}, {100, 50}, 6};
}

// The side of the frame by which the placer decides where a label may go, which the tests of
// the placed labels check.
TEST(LabelPlacerTest, BoxesLieInsideOutsideOrAcrossTheFrame) {
  const LabelArea circle = CircleArea();
  const struct {
    Box box;
    FrameSide side;
  } circleCases[] = {
      {{95, 45, 105, 55}, FrameSide::inside},
      {{95, 78, 105, 82}, FrameSide::across},   // on the circle
      {{95, 82, 105, 86}, FrameSide::across},   // among the ticks
      {{95, 88, 105, 94}, FrameSide::outside},  // beyond them by more than a point
      // In the corner of the circle's bounding box, outside the circle.
      {{70, 20, 72, 22}, FrameSide::outside},
  };
  for (const auto& c : circleCases) {
    EXPECT_EQ(SideOfFrame(circle, c.box), c.side) << c.box.left << "," << c.box.top;
  }
  const LabelArea rectangle = RectangleArea();
  const struct {
    Box box;
    FrameSide side;
  } rectangleCases[] = {
      {{52, 22, 59, 29}, FrameSide::inside},
      {{50.5, 22, 59, 29}, FrameSide::across},  // too close
      {{46, 22, 54, 29}, FrameSide::across},
      {{38, 22, 46, 29}, FrameSide::across},  // among the ticks
      {{20, 22, 40, 29}, FrameSide::outside},
      {{60, 78, 70, 82}, FrameSide::across},
  };
  for (const auto& c : rectangleCases) {
    EXPECT_EQ(SideOfFrame(rectangle, c.box), c.side) << c.box.left << "," << c.box.top;
  }
}

// Every text is 10 points a character wide, 8 above its baseline and 2 below.
TextSize TenPointsACharacter(const std::string& text, LabelKind) {
  return {10.0 * static_cast<double>(text.size()), 8, 2};
}

// The origin of a text of that measure centred on centre.
PagePoint OriginCentredOn(const std::string& text, PagePoint centre) {
  return {centre.x - 5.0 * static_cast<double>(text.size()), centre.y - 5 + 8};
}

// A curve of one straight piece.
PageCurve Straight(PagePoint from, PagePoint to) { return {{from, to}}; }

void ExpectAt(const PlacedLabel& label, PagePoint origin) {
  EXPECT_DOUBLE_EQ(label.origin.x, origin.x) << label.text;
  EXPECT_DOUBLE_EQ(label.origin.y, origin.y) << label.text;
}

// Of the centres offered, a label goes to the first that is free and crosses no hour line: a day
// curve takes a place away, an hour line only costs, and a later place costs a little more.
TEST(LabelPlacerTest, PlaceTakesTheCheapestFreePlace) {
  const PageCurve day = Straight({60, 30}, {140, 30});
  const PageCurve hour = Straight({100, 40}, {100, 75});
  const MeasureText measure = TenPointsACharacter;
  LabelPlacer placer(RectangleArea(), {&day}, {&hour}, measure);
  const std::vector<PagePoint> centres = {{80, 31}, {100, 50}, {120, 50}, {125, 70}};
  placer.Place(LabelKind::figure, "ab", centres, FrameSide::inside);
  // A place on another label is not free: the second label of the same places goes one further.
  placer.Place(LabelKind::figure, "cd", centres, FrameSide::inside);
  // Where every place crosses the hour line, the one that cuts off none of its points.
  placer.Place(LabelKind::figure, "ef", {{100, 72}, {100, 68}}, FrameSide::inside);
  const std::vector<PlacedLabel> labels = placer.TakeLabels();
  ASSERT_EQ(labels.size(), 3u);
  ExpectAt(labels[0], OriginCentredOn("ab", {120, 50}));
  ExpectAt(labels[1], OriginCentredOn("cd", {125, 70}));
  ExpectAt(labels[2], OriginCentredOn("ef", {100, 68}));
}

// A label of no free place is left out, and a place on the wrong side of the frame is not free;
// the wider places are looked at only when none of the first ones is free.
TEST(LabelPlacerTest, PlaceLooksWiderOrLeavesTheLabelOut) {
  const MeasureText measure = TenPointsACharacter;
  LabelPlacer placer(RectangleArea(), {}, {}, measure);
  int widerAsked = 0;
  const auto wider = [&] {
    ++widerAsked;
    return std::vector<PagePoint>{{100, 50}, {30, 50}};
  };
  placer.Place(LabelKind::figure, "ab", {{100, 50}}, FrameSide::outside, std::nullopt, wider);
  placer.Place(LabelKind::figure, "cd", {{20, 70}}, FrameSide::outside, std::nullopt, wider);
  // Off the page's usable box.
  placer.Place(LabelKind::figure, "ef", {{6, 50}}, FrameSide::outside);
  const std::vector<PlacedLabel> labels = placer.TakeLabels();
  ASSERT_EQ(labels.size(), 2u);
  ExpectAt(labels[0], OriginCentredOn("ab", {30, 50}));
  ExpectAt(labels[1], OriginCentredOn("cd", {20, 70}));
  EXPECT_EQ(widerAsked, 1);
}

// The label of a curve goes where it is nearer to its own curve than to any other of its kind
// by more than a point; where no place is, a day curve's label still goes to the cheapest free
// place, an hour line's nowhere.
TEST(LabelPlacerTest, ANamedLabelStandsNearestToItsOwnCurve) {
  const PageCurve firstHour = Straight({90, 25}, {90, 75});
  const PageCurve secondHour = Straight({110, 25}, {110, 75});
  const MeasureText measure = TenPointsACharacter;
  {
    LabelPlacer placer(RectangleArea(), {}, {&firstHour, &secondHour}, measure);
    // The first centre is nearer to the first line, the second halfway, the third nearer to the
    // second line; each box is 10 wide.
    const std::vector<PagePoint> centres = {{97, 50}, {100, 50}, {104, 50}};
    placer.Place(LabelKind::hour, "1", centres, FrameSide::inside,
                 NamedCurve{NamedCurve::hourLine, 1});
    placer.Place(LabelKind::hour, "0", {{101, 65}}, FrameSide::inside,
                 NamedCurve{NamedCurve::hourLine, 0});
    const std::vector<PlacedLabel> labels = placer.TakeLabels();
    ASSERT_EQ(labels.size(), 1u);
    ExpectAt(labels[0], OriginCentredOn("1", {104, 50}));
  }
  const PageCurve firstDay = Straight({60, 40}, {140, 40});
  const PageCurve secondDay = Straight({60, 60}, {140, 60});
  LabelPlacer placer(RectangleArea(), {&firstDay, &secondDay}, {}, measure);
  // Halfway between the two curves, nearer to neither.
  placer.Place(LabelKind::date, "d", {{100, 50}}, FrameSide::inside,
               NamedCurve{NamedCurve::dayCurve, 0});
  const std::vector<PlacedLabel> labels = placer.TakeLabels();
  ASSERT_EQ(labels.size(), 1u);
  ExpectAt(labels[0], OriginCentredOn("d", {100, 50}));
}

}  // namespace
}  // namespace korumba
