/*
 * Checks the mask outlines against the shadow angles they are meant to bound. A grid of directions
 * over the sky is classified twice, by InMask from the angles and by a point-in-polygon test on
 * the outline, and the two answers must agree except close to a boundary. Further tests cover
 * which masks are made, how densely the outlines are sampled, and the profile angle along the
 * overhang's curve.
 */
#include "sunpath/shading_masks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korumba {
namespace {

// Whether (x, y) lies inside the closed polygon, by the crossings of a ray to the right.
bool InsidePolygon(const std::vector<SkyPoint>& outline, double x, double y) {
  bool inside = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const double xi = outline[i].bearing, yi = outline[i].altitude;
    const double xj = outline[j].bearing, yj = outline[j].altitude;
    // The first condition is false for a level edge, so the division never meets yi == yj. Taking
    // one end of an edge as above and the other as not above counts a vertex shared by two rising
    // edges once.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Whether direction, its bearing taken round to the outline's run of bearings, lies inside the
// outline drawn as a chart of bearing across and altitude up.
bool InsideOutline(const std::vector<SkyPoint>& outline, const SkyPoint& direction) {
  double least = outline.front().bearing;
  for (const SkyPoint& point : outline) least = std::min(least, point.bearing);
  // Adding 720 keeps the argument of fmod positive, as its result takes the sign of its argument.
  // With a least bearing of -90, a direction at 350 gives 1160, then 80, and so -10.
  const double bearing = least + std::fmod(direction.bearing - least + 720, 360);
  return InsidePolygon(outline, bearing, direction.altitude);
}

// How far, in degrees, direction is from every boundary of facade's masks.
double DistanceFromBoundaries(const Facade& facade, const SkyPoint& direction) {
  const ShadowAngles angles = ShadowAnglesOf(facade.bearing, direction);
  double distance = std::abs(std::abs(angles.horizontal) - 90);
  // The overhang's curve lies only in front of the façade; behind it the vertical angle passes 90
  // and bounds nothing.
  if (facade.overhang && std::abs(angles.horizontal) < 89) {
    distance = std::min(distance, std::abs(angles.vertical - *facade.overhang));
  }
  // Left of the normal the horizontal angle is negative while the fin's angle is stored positive,
  // so their sum is zero at the fin's edge.
  if (facade.leftFin) distance = std::min(distance, std::abs(angles.horizontal + *facade.leftFin));
  if (facade.rightFin)
    distance = std::min(distance, std::abs(angles.horizontal - *facade.rightFin));
  return distance;
}

TEST(ShadingMasksTest, EachOutlineBoundsTheSkyThatItsShadowAnglesShade) {
  const std::optional<double> none;
  // The bearings 0 and 359.5 make outlines run below 0 or past 360, and the left fin of 0 shades
  // the whole left half of the front.
  const Facade facades[] = {{180, 45, 20, 35}, {0, 60, none, 10}, {359.5, none, 0, 80},
                            {90, 5, 45, none}, {270, 70, 80, 1},  {10, 89, none, none}};
  for (const Facade& facade : facades) {
    const std::vector<ShadingMask> masks = ShadingMasksOf(facade);
    for (const ShadingMask& mask : masks) {
      int inside = 0;
      for (double altitude = 0.5; altitude < 90; altitude += 3) {
        for (double bearing = 0.25; bearing < 360; bearing += 2.5) {
          const SkyPoint direction{altitude, bearing};
          // The outline joins its points by straight lines, so right at a curved boundary it may
          // differ from the exact angles.
          if (DistanceFromBoundaries(facade, direction) < 0.5) continue;
          const bool expected = InMask(facade, mask.kind, direction);
          inside += expected;
          EXPECT_EQ(InsideOutline(mask.outline, direction), expected)
              << facade.bearing << " kind " << static_cast<int>(mask.kind) << " at " << altitude
              << " " << bearing;
        }
      }
      // Without a direction inside, the agreement above would also hold for an outline that
      // encloses nothing.
      EXPECT_GT(inside, 0) << facade.bearing << " kind " << static_cast<int>(mask.kind);
    }
  }
}

TEST(ShadingMasksTest, ADeviceOfNinetyDegreesHasNoMask) {
  const std::vector<ShadingMask> masks = ShadingMasksOf({45, 90, 90, 30});
  // Stops the test here if the count is wrong, before masks[1] is read.
  ASSERT_EQ(masks.size(), 2u);
  EXPECT_EQ(masks[0].kind, MaskKind::behindFacade);
  EXPECT_EQ(masks[1].kind, MaskKind::rightFin);
  EXPECT_EQ(ShadingMasksOf({45, std::nullopt, std::nullopt, std::nullopt}).size(), 1u);
}

TEST(ShadingMasksTest, OutlinesTakeAPointAtLeastEveryDegree) {
  for (const ShadingMask& mask : ShadingMasksOf({200, 30, 15, 60})) {
    for (size_t i = 1; i < mask.outline.size(); ++i) {
      EXPECT_LE(std::abs(mask.outline[i].bearing - mask.outline[i - 1].bearing), 1 + 1e-9);
      EXPECT_LE(std::abs(mask.outline[i].altitude - mask.outline[i - 1].altitude), 1 + 1e-9);
    }
  }
}

TEST(ShadingMasksTest, TheProfileAngleCurveHoldsItsProfileAngle) {
  for (double facade : {0.0, 135.0, 300.0}) {
    for (double vsa : {0.0, 10.0, 45.0, 80.0}) {
      const std::vector<SkyPoint> curve = ProfileAngleCurve(facade, vsa);
      ASSERT_EQ(curve.size(), 181u);
      EXPECT_EQ(curve.front().altitude, 0);
      EXPECT_EQ(curve.back().altitude, 0);
      // The two end points are left out: they lie on the horizon at the façade's edge, where the
      // profile angle is not determined.
      for (size_t i = 1; i + 1 < curve.size(); ++i) {
        const ShadowAngles angles = ShadowAnglesOf(facade, curve[i]);
        EXPECT_NEAR(angles.vertical, vsa, 1e-9) << facade << " " << i;
        EXPECT_NEAR(angles.horizontal, -90.0 + i, 1e-9);
      }
    }
    // At 90 it is the façade's line, up to the zenith and down.
    const std::vector<SkyPoint> line = ProfileAngleCurve(facade, 90);
    // Points start at a horizontal angle of -90 and go up by one degree, so index 90 is the normal
    // itself.
    EXPECT_EQ(line[90].altitude, 90);
    EXPECT_EQ(line.front().altitude, 0);
  }
}

}  // namespace
}  // namespace korumba
