#include "sunpath/sun_course.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sunpath/site.h"

namespace korumba {
namespace {

// At 34.5 typed (south) on the site's 21 December, the table's day 172.5 half a year before: the
// declination of the southern summer, -23.45 degrees as a geographer writes it.
TEST(SunCourseTest, StandsWhereSphericalAstronomyPutsTheSun) {
  const SunCourse course(34.5f, 355 - 182.5);
  const double declination =
      23.45 * std::sin(2 * std::numbers::pi * (284 + 355) / 365);  // about -23.4
  // At noon the sun is 90 degrees less the latitude's distance from the declination, due north
  // of a southern site.
  const SkyPoint noon = course.At(12);
  EXPECT_NEAR(noon.altitude, 90 - std::fabs(-34.5 - declination), 1e-9);
  EXPECT_NEAR(std::fmod(noon.bearing + 180, 360) - 180, 0, 1e-4);  // acos near 1
  // Morning in the east half, afternoon in the west, as high at the same distance from noon.
  const SkyPoint morning = course.At(9);
  const SkyPoint afternoon = course.At(15);
  EXPECT_GT(morning.bearing, 0);
  EXPECT_LT(morning.bearing, 180);
  EXPECT_NEAR(afternoon.bearing, 360 - morning.bearing, 1e-9);
  EXPECT_NEAR(afternoon.altitude, morning.altitude, 1e-9);
  // Under the horizon at midnight.
  EXPECT_LT(course.At(0).altitude, 0);
}

}  // namespace
}  // namespace korumba
