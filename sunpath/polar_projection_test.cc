/*
 * Checks the four laws against values worked out from their formulas, and the names and caption
 * lines against their exact Spanish texts. One table of cases serves both directions: each zenith
 * distance must give its chart distance, and that distance must give the zenith distance back.
 */
#include "sunpath/polar_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "base/angles.h"

namespace korumba {
namespace {

TEST(PolarProjectionTest, EachLawAgainstItsFormula) {
  struct Case {
    PolarProjection projection;
    double zenith;
    double distance;  // of a chart whose horizon circle has a radius of 90
  };
  // Every law has a case at 90, which pins the shared horizon; the cases in between tell the laws
  // apart.
  const Case cases[] = {
      {PolarProjection::equidistant, 0, 0},
      {PolarProjection::equidistant, 30, 30},
      {PolarProjection::equidistant, 90, 90},
      {PolarProjection::stereographic, 0, 0},
      {PolarProjection::stereographic, 60, 90 * std::tan(30 * degree)},
      {PolarProjection::stereographic, 90, 90},
      {PolarProjection::equalArea, 60, 90 * 0.5 / std::sqrt(0.5)},
      {PolarProjection::equalArea, 90, 90},
      {PolarProjection::orthographic, 30, 45},
      {PolarProjection::orthographic, 90, 90},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ProjectedZenithDistance(c.projection, c.zenith), c.distance, 1e-9) << c.zenith;
    // The inverse starts from the expected distance, not the computed one, so an error in one
    // function cannot cancel an error in the other.
    EXPECT_NEAR(ZenithDistanceAt(c.projection, c.distance), c.zenith, 1e-9) << c.zenith;
  }
  // Near the zenith the stereographic rings are half as far apart as at the horizon, the
  // orthographic ones crowd towards the horizon: the laws differ where it shows.
  EXPECT_LT(ProjectedZenithDistance(PolarProjection::stereographic, 10), 10);
  // The values here are 90 tan 5°, about 7.9, and 90 sin 10°, about 15.6, against 10 for the
  // equidistant law.
  EXPECT_GT(ProjectedZenithDistance(PolarProjection::orthographic, 10), 15);
}

TEST(PolarProjectionTest, NamesAsTheCommandLineAndTheCaptionWriteThem) {
  EXPECT_EQ(PolarProjectionNamed("estereografica"), PolarProjection::stereographic);
  EXPECT_EQ(PolarProjectionNamed("equidistante"), PolarProjection::equidistant);
  EXPECT_EQ(PolarProjectionNamed("equivalente"), PolarProjection::equalArea);
  EXPECT_EQ(PolarProjectionNamed("ortografica"), PolarProjection::orthographic);
  // A capital letter is enough for a name to be refused.
  EXPECT_EQ(PolarProjectionNamed("Estereografica"), std::nullopt);
  EXPECT_EQ(PolarProjectionNamed("estereográfica"), PolarProjection::stereographic);
  EXPECT_EQ(PolarProjectionNamed("ortográfica"), PolarProjection::orthographic);
  EXPECT_EQ(PolarProjectionNamed("polar"), std::nullopt);
  EXPECT_EQ(std::string(PolarProjectionCaption(PolarProjection::stereographic)) + " " +
                std::string(PolarProjectionLaw(PolarProjection::stereographic)),
            "Proyección estereográfica: la distancia al centro crece como tan(z/2), z la "
            "distancia cenital");
}

}  // namespace
}  // namespace korumba
