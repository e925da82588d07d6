#include "sunpath/sun_over_skyline.h"

#include <gtest/gtest.h>

#include "sunpath/solar_position.h"

namespace korumba {
namespace {

// The sun's upper edge over a skyline: 50′ under it at the horizon, where the refraction is the
// standard 34′; 5.3′ of refraction at 10° (Bennett's table), less than a minute of arc at 60°.
TEST(SunOverSkylineTest, TheUpperEdgeShowsOverTheSkylineRefracted) {
  EXPECT_DOUBLE_EQ(TrueAltitudeShowingOver(0), riseAltitudeDegrees);
  EXPECT_NEAR(TrueAltitudeShowingOver(10), 10 - (16 + 5.3) / 60, 0.3 / 60);
  EXPECT_NEAR(TrueAltitudeShowingOver(60), 60 - (16 + 0.55) / 60, 0.1 / 60);
}

}  // namespace
}  // namespace korumba
