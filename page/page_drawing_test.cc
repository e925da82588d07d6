#include "page/page_drawing.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace korumba {
namespace {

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
  AddCircle(path, centre, radius);
  const auto& verbs = path.verbs();
  const auto& points = path.points();
  ASSERT_EQ(verbs.front(), VectorPath::Verb::move);
  ASSERT_EQ(verbs.back(), VectorPath::Verb::close);
  EXPECT_NEAR(points.front().x, centre.x + radius, 1e-9);
  EXPECT_NEAR(points.front().y, centre.y, 1e-9);
  EXPECT_NEAR(points.back().x, points.front().x, 1e-9);
  EXPECT_NEAR(points.back().y, points.front().y, 1e-9);
  // The second point of the first arc lies below the first on the page: clockwise as seen.
  EXPECT_GT(points[1].y, points[0].y);
  for (size_t i = 0; i + 3 < points.size(); i += 3) {
    for (double t = 0; t <= 1; t += 1.0 / 64) {
      const PagePoint p = Bezier(points[i], points[i + 1], points[i + 2], points[i + 3], t);
      EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), radius, radius * 1e-6);
    }
  }
}

bool Inside(const Box& box, double x, double y) {
  return x > box.left && x < box.right && y > box.top && y < box.bottom;
}

TEST(ClipRegionTest, IsThePageLessTheHolesInBoxesThatDoNotOverlap) {
  const PageSize page{60, 40};
  const std::vector<std::vector<Box>> cases = {
      {},
      {{10, 10, 20, 20}},
      // Overlapping holes, one reaching off the page, one touching another, one empty.
      {{10, 10, 30, 20}, {25, 15, 40, 30}, {50, -5, 70, 8}, {40, 30, 45, 35}, {5, 5, 5, 9}},
      // Holes in a row of the same height, as labels on one line.
      {{2, 2, 8, 6}, {10, 2, 18, 6}, {20, 2, 30, 6}},
      {{0, 0, 60, 40}},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    const std::vector<Box> region = ClipRegion(page, cases[c]);
    for (const Box& box : region) {
      EXPECT_LT(box.left, box.right) << c;
      EXPECT_LT(box.top, box.bottom) << c;
    }
    // Points a little off the whole numbers, which every edge here is on.
    for (double x = 0.37; x < page.width; x += 1) {
      for (double y = 0.41; y < page.height; y += 1) {
        int in = 0;
        for (const Box& box : region) in += Inside(box, x, y);
        bool holed = false;
        for (const Box& hole : cases[c]) holed = holed || Inside(hole, x, y);
        ASSERT_EQ(in, holed ? 0 : 1) << c << " at " << x << ", " << y;
      }
    }
  }
  // A page without holes is one box; a row of holes of one height keeps the bands above and
  // below it whole.
  EXPECT_EQ(ClipRegion(page, cases[0]).size(), 1u);
  EXPECT_EQ(ClipRegion(page, cases[3]).size(), 2u + 4u);
}

TEST(AppendCoordinateTest, RoundsToAThousandthWithoutTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0, "0"},
               {-0.0, "0"},
               {-0.0004, "0"},
               {12, "12"},
               {12.5, "12.5"},
               {0.1234, "0.123"},
               {0.1236, "0.124"},
               {-3.25, "-3.25"},
               {841.8897, "841.89"},
               {1e-7, "0"},
               {595.2756, "595.276"},
               {-0.0006, "-0.001"},
               {-1.05, "-1.05"},
               {2047.5, "2047.5"},
               {999999999.9996, "1000000000"},
               {3e12, "3000000000000"},
               {-1.5e13, "-15000000000000"}};
  for (const auto& c : cases) {
    std::string text = "x";
    AppendCoordinate(text, c.value);
    EXPECT_EQ(text, std::string("x") + c.text) << c.value;
  }
}

// The text of value as to_chars writes it, rounded to a thousandth, without trailing zeros.
std::string ThreeDecimals(double value) {
  char digits[64];
  const double rounded = std::round(value * 1000) / 1000;
  char* end = std::to_chars(digits, digits + sizeof digits, rounded == 0 ? 0.0 : rounded,
                            std::chars_format::fixed, 3)
                  .ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return std::string(digits, end);
}

TEST(AppendCoordinateTest, WritesWhatToCharsWritesWithThreeDecimals) {
  for (double magnitude = 1e-4; magnitude < 1e13; magnitude *= 1.37) {
    for (const double value :
         {magnitude, -magnitude, magnitude + 0.0005, std::nextafter(magnitude, 0)}) {
      std::string text;
      AppendCoordinate(text, value);
      ASSERT_EQ(text, ThreeDecimals(value)) << value;
    }
  }
}

}  // namespace
}  // namespace korumba
