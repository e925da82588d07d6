/*
 * Checks the shape of circles and the text of coordinates, by sampling points along a circle's
 * cubics and by comparing a table of values with their expected text.
 */
#include "print/page_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korumba {
namespace {

// The four weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
PagePoint Bezier(PagePoint a, PagePoint b, PagePoint c, PagePoint d, double t) {
  const double u = 1 - t;
  const auto mix = [&](double p, double q, double r, double s) {
    return u * u * u * p + 3 * u * u * t * q + 3 * u * t * t * r + t * t * t * s;
  };
  return {mix(a.x, b.x, c.x, d.x), mix(a.y, b.y, c.y, d.y)};
}

TEST(VectorPathTest, CircleKeepsWithinAMillionthOfItsRadius) {
  const PagePoint centre{300, 200};
  const double radius = 250;
  VectorPath path;
  path.AddCircle(centre, radius);
  const auto& verbs = path.verbs();
  const auto& points = path.points();
  ASSERT_EQ(verbs.front(), VectorPath::Verb::move);
  ASSERT_EQ(verbs.back(), VectorPath::Verb::close);
  EXPECT_NEAR(points.front().x, centre.x + radius, 1e-9);
  EXPECT_NEAR(points.front().y, centre.y, 1e-9);
  // Close adds no point, so the last one ends the final arc, at an angle of 2 pi whose computed
  // sine is not exactly 0.
  EXPECT_NEAR(points.back().x, points.front().x, 1e-9);
  EXPECT_NEAR(points.back().y, points.front().y, 1e-9);
  // The second point of the first arc lies below the first on the page: clockwise as seen.
  EXPECT_GT(points[1].y, points[0].y);
  // Neighbouring arcs share an end point, hence steps of 3: twelve arcs give 37 points, and i ends
  // at 33.
  for (size_t i = 0; i + 3 < points.size(); i += 3) {
    // 1/64 is exact in binary, so t reaches 1 itself.
    for (double t = 0; t <= 1; t += 1.0 / 64) {
      const PagePoint p = Bezier(points[i], points[i + 1], points[i + 2], points[i + 3], t);
      EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), radius, radius * 1e-6);
    }
  }
}

TEST(AppendCoordinateTest, RoundsToAThousandthWithoutTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"},          {-0.0, "0"},          {-0.0004, "0"},
               {12, "12"},        {12.5, "12.5"},       {0.1234, "0.123"},
               {0.1236, "0.124"}, {-3.25, "-3.25"},     {841.8897, "841.89"},
               {1e-7, "0"},       {595.2756, "595.276"}};
  for (const auto& c : cases) {
    // The leading x shows that text already there is kept.
    std::string text = "x";
    AppendCoordinate(text, c.value);
    EXPECT_EQ(text, std::string("x") + c.text) << c.value;
  }
}

}  // namespace
}  // namespace korumba
