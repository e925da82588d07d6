#include "sunpath/shadow_angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/angles.h"

namespace korumba {
namespace {

// A direction in the site's frame: east, north and up.
struct Direction {
  double east;
  double north;
  double up;
};

Direction DirectionOf(const SkyPoint& sun) {
  const double altitude = sun.altitude * degree;
  const double bearing = sun.bearing * degree;
  return {std::cos(altitude) * std::sin(bearing), std::cos(altitude) * std::cos(bearing),
          std::sin(altitude)};
}

// A horizontal direction on the compass.
Direction Horizontal(double bearing) {
  return {std::sin(bearing * degree), std::cos(bearing * degree), 0};
}

double Dot(const Direction& a, const Direction& b) {
  return a.east * b.east + a.north * b.north + a.up * b.up;
}

TEST(ShadowAnglesTest, AgreeWithTheClosedFormAndWithTheSunProjectedOnTheFacade) {
  // Façades on every side and suns all round them, high and low; the closed form is
  // tan VSA = tan altitude / cos HSA, and the same sun projected on the façade's normal and on
  // the upright gives the profile angle as the arc tangent of its height over its depth.
  for (double facade : {0.0, 37.5, 90.0, 180.0, 265.0, 359.0}) {
    for (double altitude : {0.0, 5.0, 30.0, 60.0, 85.0}) {
      for (double offset = -85; offset <= 85; offset += 17) {
        const SkyPoint sun{altitude, std::fmod(facade + offset + 360, 360)};
        const ShadowAngles angles = ShadowAnglesOf(facade, sun);
        EXPECT_NEAR(angles.horizontal, offset, 1e-9) << facade << " " << sun.bearing;
        const double closedForm =
            std::atan(std::tan(altitude * degree) / std::cos(offset * degree)) / degree;
        EXPECT_NEAR(angles.vertical, closedForm, 1e-9) << facade << " " << sun.bearing;
        const Direction toSun = DirectionOf(sun);
        const double projected = std::atan2(toSun.up, Dot(toSun, Horizontal(facade))) / degree;
        EXPECT_NEAR(angles.vertical, projected, 1e-9) << facade << " " << sun.bearing;
        EXPECT_TRUE(InFrontOfFacade(angles)) << facade << " " << sun.bearing;
      }
    }
  }
}

TEST(ShadowAnglesTest, TheEdgeOfTheFacadeTheZenithAndBehindIt) {
  struct Case {
    double facade;
    SkyPoint sun;
    double horizontal;
    double vertical;
    bool inFront;
  };
  const Case cases[] = {
      // At the façade's edge the sun grazes the wall: its profile angle is 90 at any height.
      {180, {20, 90}, -90, 90, false},
      {180, {20, 270}, 90, 90, false},
      {0, {45, 270}, -90, 90, false},
      {10, {1, 100}, 90, 90, false},
      // At the zenith the profile angle is 90 whatever the bearing.
      {180, {90, 180}, 0, 90, true},
      {180, {90, 0}, -180, 90, false},
      // Behind the façade the profile angle goes past 90; right behind, it is 180 less the
      // altitude. The wrap is at 180 either way.
      {180, {30, 0}, -180, 150, false},
      {0, {30, 180}, -180, 150, false},
      {350, {30, 170}, -180, 150, false},
      {350, {30, 10}, 20, std::atan(std::tan(30 * degree) / std::cos(20 * degree)) / degree, true},
      {10, {30, 350}, -20, std::atan(std::tan(30 * degree) / std::cos(20 * degree)) / degree, true},
      // On the horizon, in front, it is 0 at every horizontal angle short of the edge.
      {90, {0, 170}, 80, 0, true},
  };
  for (const Case& c : cases) {
    const ShadowAngles angles = ShadowAnglesOf(c.facade, c.sun);
    EXPECT_NEAR(angles.horizontal, c.horizontal, 1e-9) << c.facade << " " << c.sun.bearing;
    EXPECT_NEAR(angles.vertical, c.vertical, 1e-9) << c.facade << " " << c.sun.bearing;
    EXPECT_EQ(InFrontOfFacade(angles), c.inFront) << c.facade << " " << c.sun.bearing;
  }
}

TEST(ShadowAnglesTest, TheLeftHandIsWhereTheFacadeLessNinetyPoints) {
  // Facing out along the normal, the left hand points a quarter turn anticlockwise: a sun on
  // that side has a negative horizontal angle, wherever the façade faces.
  for (double facade = 0; facade < 360; facade += 15) {
    const Direction leftHand = Horizontal(facade - 90);
    for (double bearing = 2.5; bearing < 360; bearing += 5) {
      const ShadowAngles angles = ShadowAnglesOf(facade, {40, bearing});
      if (!InFrontOfFacade(angles)) continue;
      EXPECT_EQ(angles.horizontal<0, Dot(DirectionOf({40, bearing}), leftHand)> 0)
          << facade << " " << bearing;
    }
  }
  // A window facing south (a northern site): the morning sun in the south-east is on the left,
  // and so is the east fin as seen from the room.
  EXPECT_LT(ShadowAnglesOf(180, {20, 120}).horizontal, 0);
  // A window facing north (a southern site): the afternoon sun in the north-west is on the left.
  EXPECT_LT(ShadowAnglesOf(0, {20, 315}).horizontal, 0);
  EXPECT_GT(ShadowAnglesOf(0, {20, 45}).horizontal, 0);
}

TEST(ShadowAnglesTest, EachDeviceShadesTheWindowFullyBeyondItsOwnAngle) {
  const double tiny = 1e-6;
  struct Case {
    Facade facade;
    ShadowAngles angles;
    bool shaded;
  };
  const Facade overhang{180, 40, std::nullopt, std::nullopt};
  const Facade fins{180, std::nullopt, 30, 50};
  const Facade all{180, 0, 0, 0};
  const Facade none{180, 90, 90, 90};
  const std::vector<Case> cases = {
      {overhang, {0, 40 - tiny}, false},
      {overhang, {0, 40}, false},
      {overhang, {0, 40 + tiny}, true},
      {overhang, {-89, 89}, true},
      {fins, {-30 + tiny, 89}, false},
      {fins, {-30, 10}, false},
      {fins, {-30 - tiny, 10}, true},
      {fins, {50 - tiny, 10}, false},
      {fins, {50, 10}, false},
      {fins, {50 + tiny, 10}, true},
      // A fin on one side does nothing for the other.
      {{180, std::nullopt, 30, std::nullopt}, {60, 10}, false},
      {{180, std::nullopt, std::nullopt, 30}, {-60, 10}, false},
      // Devices of angle 0 shade every sun above the horizon but the one straight out; of 90,
      // none in front of the façade, up to the zenith.
      {all, {0, tiny}, true},
      {all, {tiny, 0}, true},
      {all, {-tiny, 0}, true},
      {all, {0, 0}, false},
      {none, {-90 + tiny, 90}, false},
      {none, {90 - tiny, 90}, false},
      {{180, std::nullopt, std::nullopt, std::nullopt}, {89, 89}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShadedByDevices(c.facade, c.angles), c.shaded)
        << c.angles.horizontal << " " << c.angles.vertical;
  }
}

}  // namespace
}  // namespace korumba
