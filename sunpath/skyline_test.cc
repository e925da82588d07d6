#include "sunpath/skyline.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

TEST(SkylineTest, StraightLinesBetweenPointsGoingRoundPastNorth) {
  const Skyline flat;
  const Skyline constant({{123, 15}});
  const Skyline hills({{90, 40}, {10, 20}, {350, 10}});  // in any order
  struct Case {
    const Skyline& skyline;
    double bearing;
    double altitude;
  };
  const Case cases[] = {
      {flat, 0, 0},     {flat, 200, 0},     {constant, 0, 15},  {constant, 359.9, 15},
      {hills, 10, 20},  {hills, 50, 30},    {hills, 90, 40},    {hills, 220, 25},
      {hills, 350, 10}, {hills, 355, 12.5}, {hills, 0, 15},     {hills, 360, 15},
      {hills, 5, 17.5}, {hills, -5, 12.5},  {hills, 725, 17.5},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.altitude, c.skyline.AltitudeAt(c.bearing)) << c.bearing;
  }
  EXPECT_EQ(10, hills.points().front().bearing);
  EXPECT_EQ(350, hills.points().back().bearing);
}

// Two points at 350 and 10 degrees: the skyline between them runs across north, not the long way
// round through south.
TEST(SkylineTest, TwoPointsAcrossNorthJoinThroughNorth) {
  const Skyline skyline({{350, 30}, {10, 10}});
  EXPECT_DOUBLE_EQ(20, skyline.AltitudeAt(0));
  EXPECT_DOUBLE_EQ(25, skyline.AltitudeAt(355));
  EXPECT_DOUBLE_EQ(15, skyline.AltitudeAt(5));
  EXPECT_DOUBLE_EQ(20, skyline.AltitudeAt(180));  // the long way, halfway from 10 to 350
}

// The lowest and highest altitude over an arc of bearings: at its ends, or at a point within it,
// the arc going clockwise and round past north.
TEST(SkylineTest, RangeOverAnArcOfBearings) {
  const Skyline hills({{90, 40}, {10, 20}, {350, 10}});
  struct Case {
    double from;
    double width;
    double lowest;
    double highest;
  };
  const Case cases[] = {
      {20, 20, 22.5, 27.5},  // between two points
      {0, 100, 15, 40},      // over the point at 90
      {340, 40, 10, 22.5},   // round past north, over 350 and 10
      {-20, 40, 10, 22.5},   // the same arc, its start a negative bearing
      {220, 0, 25, 25},      // no width
      {200, 400, 10, 40},    // the whole skyline
  };
  for (const Case& c : cases) {
    const Skyline::Range range = hills.RangeOver(c.from, c.width);
    EXPECT_DOUBLE_EQ(c.lowest, range.lowest) << c.from << " " << c.width;
    EXPECT_DOUBLE_EQ(c.highest, range.highest) << c.from << " " << c.width;
  }
  EXPECT_EQ(0, Skyline().RangeOver(10, 30).highest);
}

}  // namespace
}  // namespace korumba
