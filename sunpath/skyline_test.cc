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

}  // namespace
}  // namespace korumba
