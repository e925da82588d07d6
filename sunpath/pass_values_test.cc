/*
 * Checks the angle constants, then the latitude and its sine, cosine and tangent on both sides of
 * the equator and at the poles.
 */
#include "sunpath/pass_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace korumba {
namespace {

TEST(PassValuesTest, PiAndDegreesPerRadianAreSinglesNearTheTrueOnes) {
  const PassValues values = MakePassValues(0);
  EXPECT_EQ(3.14159203f, values.piValue);
  // Slightly above 180 / pi (57.2957795), since 3.141592 is below pi.
  EXPECT_EQ(57.2957916f, values.radToDeg);
}

TEST(PassValuesTest, LatitudeInRadiansWithItsSineCosineAndTangent) {
  struct Case {
    float degrees;
    float radians;
  };
  const Case cases[] = {{34.5f, 0.602138f}, {-34.5f, -0.602138f}, {0, 0}, {66.56f, 1.161691f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "latitude " << c.degrees);
    const PassValues values = MakePassValues(c.degrees);
    const double trueRadians = c.degrees * std::numbers::pi / 180;
    EXPECT_NEAR(c.radians, values.latitude, 1e-6);
    EXPECT_NEAR(std::sin(trueRadians), values.sinLatitude, 1e-6);
    EXPECT_NEAR(std::cos(trueRadians), values.cosLatitude, 1e-6);
    // Wider because the tangent magnifies an error in the angle, by 1 / cos^2, about 6.3 at 66.56
    // degrees.
    EXPECT_NEAR(std::tan(trueRadians), values.tanLatitude, 1e-5);
  }
}

TEST(PassValuesTest, TangentAtThePolesIsLargeButFinite) {
  // 90 / radToDeg falls just short of pi / 2.
  EXPECT_NEAR(3.2e6, MakePassValues(90).tanLatitude, 0.2e6);
  EXPECT_NEAR(-3.2e6, MakePassValues(-90).tanLatitude, 0.2e6);
  // The cosine is about 1 / 3.2e6 = 3.1e-7 here; an angle rounded past pi / 2 would make it
  // negative.
  EXPECT_GT(MakePassValues(90).cosLatitude, 0);
}

}  // namespace
}  // namespace korumba
