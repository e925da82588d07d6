#include "display/graphics_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "base/fault.h"
#include "tests/support/fault_number.h"

namespace korumba {
namespace {

struct Window {
  double x1, y1, x2, y2;
};

constexpr Window polarWindow{-140, -105, 140, 105};
constexpr Window rectangularWindow{-200, -10, 200, 100};

class GraphicsScreenTest : public ::testing::Test {
 protected:
  void SetWindow(const Window& w) { screen_.SetWorldWindow(w.x1, w.y1, w.x2, w.y2); }
  int PixelAt(int column, int row) const { return screen_.PixelAt(column, row); }

  int LitPixels() const {
    int lit = 0;
    for (std::uint8_t pixel : screen_.pixels()) lit += pixel;
    return lit;
  }

  // The block of the screen whose top left pixel is (left, top), one string a row: '#' for a
  // lit pixel, '.' for a dark one.
  std::vector<std::string> Picture(int left, int top, int width, int height) const {
    std::vector<std::string> rows;
    for (int row = top; row < top + height; ++row) {
      std::string text;
      for (int column = left; column < left + width; ++column) {
        text += PixelAt(column, row) ? '#' : '.';
      }
      rows.push_back(text);
    }
    return rows;
  }

  GraphicsScreen screen_;
};

TEST_F(GraphicsScreenTest, MapsWorldToPixelsWithSingleScalesAndTiesToEven) {
  struct Case {
    Window window;
    double x, y;
    PixelPosition pixel;
  };
  const Case cases[] = {
      {polarWindow, 0, 0, {320, 239}},
      {polarWindow, -140, 105, {0, 0}},
      {polarWindow, 140, -105, {639, 479}},
      {rectangularWindow, -180, 0, {32, 435}},
      {rectangularWindow, 180, 90, {607, 44}},
      // 200 * single(639 / 400) is just under 319.5.
      {rectangularWindow, 0, 0, {319, 435}},
      // The corners in the other order give the same window.
      {{200, 100, -200, -10}, 180, 90, {607, 44}},
      {{140, -105, -140, 105}, 0, 0, {320, 239}},
  };
  for (const Case& c : cases) {
    SetWindow(c.window);
    EXPECT_EQ(c.pixel, screen_.ToPixel(c.x, c.y))
        << "window (" << c.window.x1 << ", " << c.window.y1 << ")-(" << c.window.x2 << ", "
        << c.window.y2 << "), point (" << c.x << ", " << c.y << ")";
  }
}

TEST_F(GraphicsScreenTest, WithoutWindowCoordinatesArePixelsRoundedTiesToEven) {
  EXPECT_EQ((PixelPosition{2, 4}), screen_.ToPixel(2.5, 3.5));
  EXPECT_EQ((PixelPosition{-2, 3}), screen_.ToPixel(-2.5, 2.6));
  EXPECT_EQ((PixelPosition{32767, -32768}), screen_.ToPixel(32767.4, -32768.5));

  SetWindow(rectangularWindow);
  screen_.Reset();
  EXPECT_EQ((PixelPosition{10, 20}), screen_.ToPixel(10, 20));
}

TEST_F(GraphicsScreenTest, ClearKeepsTheWindowAndResetDropsIt) {
  SetWindow(rectangularWindow);
  screen_.DrawLine(-180, 0, 180, 90);
  screen_.Clear();
  EXPECT_EQ(0, LitPixels());
  EXPECT_EQ((PixelPosition{319, 435}), screen_.ToPixel(0, 0));

  screen_.PlotPoint(0, 0);
  screen_.Reset();
  EXPECT_EQ(0, LitPixels());
  EXPECT_EQ((PixelPosition{0, 0}), screen_.ToPixel(0, 0));
}

TEST_F(GraphicsScreenTest, EqualWindowCornersAreError5) {
  SetWindow(rectangularWindow);
  EXPECT_EQ(illegalFunctionCall, FaultNumber([&] { screen_.SetWorldWindow(3, 0, 3, 10); }));
  EXPECT_EQ(illegalFunctionCall, FaultNumber([&] { screen_.SetWorldWindow(0, 7, 10, 7); }));
  // Different doubles, but the same single.
  EXPECT_EQ(illegalFunctionCall, FaultNumber([&] { screen_.SetWorldWindow(0, 1, 10, 1 + 1e-12); }));
  // A faulting call leaves the window as it was.
  EXPECT_EQ((PixelPosition{319, 435}), screen_.ToPixel(0, 0));
}

TEST_F(GraphicsScreenTest, PixelsBeyondSixteenBitsAreError6) {
  struct Case {
    const char* what;
    std::function<void()> operation;
  };
  const Case cases[] = {
      {"column 32768", [&] { screen_.ToPixel(32767.6, 0); }},
      {"row -32769", [&] { screen_.ToPixel(0, -32768.6); }},
      {"not a number", [&] { screen_.ToPixel(std::nan(""), 0); }},
      {"world x far right",
       [&] {
         SetWindow(rectangularWindow);
         screen_.ToPixel(1e5, 0);
       }},
      {"world y far down",
       [&] {
         SetWindow(rectangularWindow);
         screen_.ToPixel(0, -1e4);
       }},
      {"line end", [&] { screen_.DrawLine(10, 10, 10, 40000); }},
      {"point", [&] { screen_.PlotPoint(-40000, 10); }},
      {"circle radius", [&] { screen_.DrawCircle(10, 10, 40000); }},
      {"window corner beyond a single", [&] { screen_.SetWorldWindow(0, 0, 1e39, 1); }},
  };
  for (const Case& c : cases) {
    screen_.Reset();
    EXPECT_EQ(overflowError, FaultNumber(c.operation)) << c.what;
    EXPECT_EQ(0, LitPixels()) << c.what;
  }
}

TEST_F(GraphicsScreenTest, ShortLinesPixelByPixelWithBothEnds) {
  screen_.DrawLine(1, 1, 6, 3);
  EXPECT_EQ((std::vector<std::string>{
                "........",
                ".##.....",
                "...##...",
                ".....##.",
                "........",
            }),
            Picture(0, 0, 8, 5));

  screen_.Reset();
  screen_.DrawLine(3, 5, 2, 1);
  EXPECT_EQ((std::vector<std::string>{
                "....",
                "..#.",
                "..#.",
                "..#.",
                "...#",
                "...#",
                "....",
            }),
            Picture(0, 0, 4, 7));
}

TEST_F(GraphicsScreenTest, LineInWorldCoordinatesRunsBetweenTheMappedEnds) {
  SetWindow(rectangularWindow);
  screen_.DrawLine(-180, 0, 180, 0);
  EXPECT_EQ(607 - 32 + 1, LitPixels());
  EXPECT_EQ(1, PixelAt(32, 435));
  EXPECT_EQ(1, PixelAt(607, 435));
  EXPECT_EQ(0, PixelAt(31, 435));
  EXPECT_EQ(0, PixelAt(608, 435));
}

// Bresenham's line in its textbook form, walking every pixel from one end to the other and
// keeping those on the screen: slow for long lines, but plainly right.
std::vector<std::uint8_t> ReferenceLine(PixelPosition from, PixelPosition to) {
  std::vector<std::uint8_t> pixels(screenWidth * screenHeight);
  const int dx = std::abs(to.column - from.column), stepX = from.column < to.column ? 1 : -1;
  const int dy = -std::abs(to.row - from.row), stepY = from.row < to.row ? 1 : -1;
  int error = dx + dy;
  for (PixelPosition p = from;;) {
    if (p.column >= 0 && p.column < screenWidth && p.row >= 0 && p.row < screenHeight) {
      pixels[p.row * screenWidth + p.column] = 1;
    }
    if (p == to) break;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, p.column += stepX;
    if (twice <= dx) error += dx, p.row += stepY;
  }
  return pixels;
}

TEST_F(GraphicsScreenTest, LinesCutAtTheEdgesLightTheSamePixelsAsTheWholeLine) {
  struct Case {
    PixelPosition from, to;
    bool lightsAny;
  };
  const Case cases[] = {
      {{-31680, -23760}, {32320, 24240}, true},  // both ends far off, through the centre
      {{30100, -26600}, {-29900, 27400}, true},  // both far off, drawn right to left
      {{-3500, -31900}, {4500, 32100}, true},    // steep, both ends far off
      {{-29990, 30470}, {32010, -31530}, true},  // through the bottom left corner region
      {{-32768, -32768}, {32767, 32767}, true},  // the longest diagonal
      {{-100, 240}, {32767, 241}, true},         // nearly level, one end on each side
      {{600, 10}, {700, 10}, true},              // leaves the right edge: no wrap to row 11
      {{-5, 3}, {5, 3}, true},                   // enters from the left edge
      {{5, 470}, {5, 490}, true},                // leaves the bottom
      {{630, 0}, {650, 400}, true},              // steep, leaves the right edge: no wrap
      {{0, 470}, {400, 490}, true},              // level, leaves the bottom
      {{100, -1000}, {700, 5000}, true},         // steep, in at the top and out at the bottom
      {{-10, 10}, {10, -10}, true},              // touches the corner pixel (0, 0) only
      {{-10, 5}, {5, -10}, false},               // passes just outside that corner
      {{-1000, 100}, {-10, 400}, false},         // entirely to the left
      {{650, -20}, {30000, 20000}, false},       // entirely off to the right
  };
  for (const Case& c : cases) {
    screen_.Reset();
    screen_.DrawLine(c.from.column, c.from.row, c.to.column, c.to.row);
    const std::vector<std::uint8_t> drawn = screen_.pixels();
    std::ostringstream line;
    line << "(" << c.from.column << ", " << c.from.row << ") to (" << c.to.column << ", "
         << c.to.row << ")";
    EXPECT_EQ(ReferenceLine(c.from, c.to), drawn) << line.str();
    EXPECT_EQ(c.lightsAny, LitPixels() > 0) << line.str();
  }
}

TEST_F(GraphicsScreenTest, PlotPointSetsOnePixelOnlyOnTheScreen) {
  screen_.PlotPoint(639, 479);
  screen_.PlotPoint(0, 0);
  for (const PixelPosition off : {PixelPosition{640, 0}, {-1, 5}, {0, 480}, {3, -1}}) {
    screen_.PlotPoint(off.column, off.row);
  }
  EXPECT_EQ(2, LitPixels());
  EXPECT_EQ(1, PixelAt(639, 479));
  EXPECT_EQ(1, PixelAt(0, 0));

  SetWindow(rectangularWindow);
  screen_.PlotPoint(0, 90);
  EXPECT_EQ(1, PixelAt(319, 44));
}

TEST_F(GraphicsScreenTest, SmallCirclePixelByPixel) {
  screen_.DrawCircle(5, 5, 3);
  EXPECT_EQ((std::vector<std::string>{
                ".........",
                "...###...",
                "..#...#..",
                ".#.....#.",
                ".#.....#.",
                ".#.....#.",
                "..#...#..",
                "...###...",
                ".........",
            }),
            Picture(1, 1, 9, 9));
}

TEST_F(GraphicsScreenTest, CircleRadiusIsMeasuredAlongYAndAtLeastOnePixel) {
  SetWindow(polarWindow);
  screen_.DrawCircle(0, 0, 90);
  for (const PixelPosition lit : {PixelPosition{525, 239}, {115, 239}, {320, 34}, {320, 444}}) {
    EXPECT_EQ(1, PixelAt(lit.column, lit.row)) << lit.column << ", " << lit.row;
  }
  EXPECT_EQ(0, PixelAt(526, 239));
  EXPECT_EQ(0, PixelAt(524, 239));

  // 10 units are 44 pixels up, and so 44 pixels across too, though x has a third of the scale.
  screen_.Reset();
  SetWindow(rectangularWindow);
  screen_.DrawCircle(0, 45, 10);
  const PixelPosition centre = screen_.ToPixel(0, 45);
  EXPECT_EQ(1, PixelAt(centre.column + 44, centre.row));
  EXPECT_EQ(1, PixelAt(centre.column, centre.row - 44));

  screen_.Reset();
  screen_.DrawCircle(10, 10, 0.2);
  EXPECT_EQ((std::vector<std::string>{".#.", "#.#", ".#."}), Picture(9, 9, 3, 3));
}

TEST_F(GraphicsScreenTest, CircleCutAtTheEdgesKeepsItsPixelsOnTheScreen) {
  // The same circle drawn whole in the middle of the screen, then around a corner.
  constexpr int radius = 30;
  screen_.DrawCircle(320, 240, radius);
  const std::vector<std::string> whole =
      Picture(320 - radius, 240 - radius, 2 * radius + 1, 2 * radius + 1);
  screen_.Reset();
  screen_.DrawCircle(5, 470, radius);
  const std::vector<std::string> cut = Picture(0, 470 - radius, radius + 6, radius + 10);
  int lit = 0;
  for (int row = 0; row < radius + 10; ++row) {
    for (int column = 0; column < radius + 6; ++column) {
      EXPECT_EQ(whole[row][radius - 5 + column], cut[row][column]) << column << ", " << row;
      lit += cut[row][column] == '#';
    }
  }
  EXPECT_EQ(lit, LitPixels());

  screen_.Reset();
  screen_.DrawCircle(30000, -30000, 100);
  EXPECT_EQ(0, LitPixels());
}

}  // namespace
}  // namespace korumba
