#include "image/braille.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

namespace korumba {
namespace {

// The dot bits of each cell of a line: a blank cell is a space, any other one braille character
// (U+2800 + bits in UTF-8, never U+2800 itself).
std::vector<int> CellBits(const std::string& line) {
  std::vector<int> cells;
  for (size_t at = 0; at < line.size();) {
    if (line[at] == ' ') {
      cells.push_back(0);
      ++at;
      continue;
    }
    const std::string character = line.substr(at, 3);
    EXPECT_EQ(static_cast<unsigned char>(character[0]), 0xe2) << "not braille";
    const int bits = ((character[1] & 0x03) << 6) | (character[2] & 0x3f);
    EXPECT_NE(bits, 0) << "a blank braille character instead of a space";
    cells.push_back(bits);
    at += 3;
  }
  return cells;
}

int DotBits(const std::string& line, int column) { return CellBits(line).at(column); }

class BrailleTest : public ::testing::Test {
 protected:
  void Plot(int column, int row) {
    screen_.PlotPoint(column, row);  // with no world window, coordinates are pixels
    ASSERT_EQ(screen_.PixelAt(column, row), 1);
  }
  std::vector<std::string> Draw(CellSize size) {
    std::vector<std::string> lines = DrawBraille(screen_, size);
    EXPECT_EQ(lines.size(), static_cast<size_t>(size.rows));
    for (const std::string& line : lines) {
      EXPECT_EQ(CellBits(line).size(), static_cast<size_t>(size.columns));
    }
    return lines;
  }
  // The number of lit dots in the whole picture.
  static int LitDots(const std::vector<std::string>& lines) {
    int lit = 0;
    for (const std::string& line : lines) {
      for (int bits : CellBits(line)) lit += std::popcount(static_cast<unsigned>(bits));
    }
    return lit;
  }

  GraphicsScreen screen_;
};

TEST_F(BrailleTest, FitKeepsTheScreensShape) {
  struct Case {
    CellSize room;
    CellSize picture;
  };
  const Case cases[] = {
      {{80, 24}, {64, 24}},     {{80, 25}, {67, 25}}, {{120, 40}, {107, 40}}, {{40, 50}, {40, 15}},
      {{400, 200}, {320, 120}}, {{2, 10}, {0, 0}},    {{0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrailleFit(c.room), c.picture) << c.room.columns << "x" << c.room.rows;
  }
  // Every fit lies within its room, and its width of 2c dots is within one dot of 4/3 of its
  // height of 4r dots.
  for (int columns = 3; columns <= 400; columns += 7) {
    for (int rows = 2; rows <= 150; rows += 3) {
      CellSize fit = BrailleFit({columns, rows});
      EXPECT_LE(fit.columns, columns);
      EXPECT_LE(fit.rows, rows);
      EXPECT_LE(std::abs(3 * 2 * fit.columns - 4 * 4 * fit.rows), 3) << columns << "x" << rows;
    }
  }
}

TEST_F(BrailleTest, EachDotHasItsPlaceInTheCell) {
  // At 320x120 cells every dot is one pixel.
  struct Case {
    int column, row;
    int cellColumn, cellRow;
    int bits;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0x01}, {0, 1, 0, 0, 0x02},         {0, 2, 0, 0, 0x04}, {0, 3, 0, 0, 0x40},
      {1, 0, 0, 0, 0x08}, {1, 1, 0, 0, 0x10},         {1, 2, 0, 0, 0x20}, {1, 3, 0, 0, 0x80},
      {2, 4, 1, 1, 0x01}, {639, 479, 319, 119, 0x80},
  };
  for (const Case& c : cases) {
    screen_.Reset();
    Plot(c.column, c.row);
    std::vector<std::string> lines = Draw({320, 120});
    EXPECT_EQ(DotBits(lines[c.cellRow], c.cellColumn), c.bits) << c.column << "," << c.row;
    EXPECT_EQ(LitDots(lines), 1) << c.column << "," << c.row;
  }
}

TEST_F(BrailleTest, BlankCellsAreSpacesSoAFontWithoutBrailleShowsThemBlank) {
  EXPECT_EQ(Draw({64, 24}), std::vector<std::string>(24, std::string(64, ' ')));
  Plot(2, 4);
  const std::vector<std::string> lines = Draw({320, 120});
  EXPECT_EQ(lines[0], std::string(320, ' '));
  EXPECT_EQ(lines[1], " \u2801" + std::string(318, ' '));
}

TEST_F(BrailleTest, OnePixelLinesSurviveDownscaling) {
  // At 64x24 cells a dot stands for 5x5 pixels: a line on any one row or column still shows.
  screen_.DrawLine(0, 1, 639, 1);
  screen_.DrawLine(637, 0, 637, 479);
  std::vector<std::string> lines = Draw({64, 24});
  for (int column = 0; column < 63; ++column) {
    EXPECT_EQ(DotBits(lines[0], column), 0x01 | 0x08) << column;
  }
  for (int row = 1; row < 24; ++row) {
    EXPECT_EQ(DotBits(lines[row], 63), 0x08 | 0x10 | 0x20 | 0x80) << row;
  }
  EXPECT_EQ(DotBits(lines[0], 63), 0x08 | 0x10 | 0x20 | 0x80 | 0x01);
  EXPECT_EQ(LitDots(lines), 128 + 96 - 1);
}

TEST_F(BrailleTest, SinglePixelLightsExactlyOneDotAtAnySize) {
  for (CellSize size : {CellSize{64, 24}, CellSize{67, 25}, CellSize{107, 40}, CellSize{7, 3}}) {
    for (auto [column, row] : {std::pair{0, 0}, {322, 243}, {639, 479}, {4, 475}}) {
      screen_.Reset();
      Plot(column, row);
      EXPECT_EQ(LitDots(Draw(size)), 1)
          << size.columns << "x" << size.rows << " at " << column << "," << row;
    }
  }
}

}  // namespace
}  // namespace korumba
