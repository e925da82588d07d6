/*
 * Checks the scaling of one-byte-a-pixel images with small pictures whose results can be worked
 * out by hand. Picture turns text into an image and Rows turns the result back, so a failed
 * comparison prints as rows of '#' and '.'; Lit counts the lit pixels, which catches strays that a
 * look at single positions would miss. Packed and ViewOfScreen feed the same scaler pixels held
 * eight a byte, and the results are compared with those from the unpacked form.
 */
#include "image/one_bit_image.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace korumba {
namespace {

// A small image drawn as text, one string a row: '#' lit, '.' dark.
OneBitImage Picture(const std::vector<std::string>& rows) {
  // The first string sets the width, so rows needs at least one string and the others must be no
  // shorter than it.
  OneBitImage image = OneBitImage::Black(static_cast<int>(rows[0].size()), rows.size());
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      image.pixels[row * image.width + column] = rows[row][column] == '#';
    }
  }
  return image;
}

std::vector<std::string> Rows(const OneBitImage& image) {
  std::vector<std::string> rows(image.height, std::string(image.width, '.'));
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      if (image.At(column, row)) rows[row][column] = '#';
    }
  }
  return rows;
}

// A sum is a count only because a lit pixel is stored as 1; the int start value keeps the total
// from wrapping at 256.
int Lit(const OneBitImage& image) {
  return std::accumulate(image.pixels.begin(), image.pixels.end(), 0);
}

TEST(OneBitImageTest, ShrinkingKeepsLinesOnePixelWide) {
  // 10x10 to 4x4: source pixel p falls into p * 4 / 10, so row 3 into row 1, column 7 into
  // column 2, and the corner pixel (9, 9) into (3, 3).
  const OneBitImage source = Picture({
      "..........",
      "..........",
      "..........",
      "##########",
      ".......#..",
      ".......#..",
      ".......#..",
      ".......#..",
      ".......#..",
      ".......#.#",
  });
  // The column's source rows 4 to 9 fall into rows 1, 2, 2, 2, 3 and 3, so it continues unbroken
  // below the full line.
  EXPECT_EQ(Rows(ScaleImage(source, 4, 4)), (std::vector<std::string>{
                                                "....",
                                                "####",
                                                "..#.",
                                                "..##",
                                            }));
}

TEST(OneBitImageTest, ShrinkingPutsEachPixelIntoExactlyOne) {
  struct Case {
    int width, height;
  };
  // No target exceeds the 13x6 source in either direction; a larger one would repeat pixels, and
  // the count of 1 would not hold.
  for (const Case& c : {Case{7, 5}, Case{3, 3}, Case{1, 1}, Case{11, 2}}) {
    for (int column = 0; column < 13; ++column) {
      for (int row = 0; row < 6; ++row) {
        OneBitImage source = OneBitImage::Black(13, 6);
        source.pixels[row * 13 + column] = 1;
        const OneBitImage scaled = ScaleImage(source, c.width, c.height);
        EXPECT_EQ(Lit(scaled), 1) << c.width << "x" << c.height << " at " << column << "," << row;
        // For 7x5, the source pixel (12, 5) lands at 12 * 7 / 13 = 6 and 5 * 5 / 6 = 4, the last
        // corner.
        EXPECT_EQ(scaled.At(column * c.width / 13, row * c.height / 6), 1);
      }
    }
  }
}

TEST(OneBitImageTest, ScreenLinesSurviveTheShrinkToAnySize) {
  // Sizes that the fit gives: 80x24 cells of 8x16 pixels, and odd ones.
  for (auto [width, height] : {std::pair{488, 366}, {320, 240}, {100, 75}, {637, 477}}) {
    // line serves as both a row and a column, which works because the screen's height is the
    // smaller side.
    for (int line = 0; line < screenHeight; line += 37) {
      // A new screen for each position, as lines left from the previous one would add to the count
      // below.
      GraphicsScreen screen;
      screen.DrawLine(0, line, screenWidth - 1, line);   // a row
      screen.DrawLine(line, 0, line, screenHeight - 1);  // a column
      const OneBitImage scaled = ScaleImage(ImageOfScreen(screen), width, height);
      const int row = line * height / screenHeight;
      const int column = line * width / screenWidth;
      for (int x = 0; x < width; ++x) ASSERT_EQ(scaled.At(x, row), 1) << width << " at " << line;
      for (int y = 0; y < height; ++y)
        ASSERT_EQ(scaled.At(column, y), 1) << height << " at " << line;
      // The row and the column share the pixel where they cross, hence the 1 taken off: 320x240
      // gives 559.
      EXPECT_EQ(Lit(scaled), width + height - 1) << width << "x" << height << " at " << line;
    }
  }
}

TEST(OneBitImageTest, GrowingByAWholeFactorRepeatsEveryPixel) {
  const OneBitImage source = Picture({
      "#..",
      ".##",
  });
  EXPECT_EQ(Rows(ScaleImage(source, 6, 4)), (std::vector<std::string>{
                                                "##....",
                                                "##....",
                                                "..####",
                                                "..####",
                                            }));
  EXPECT_EQ(ScaleImage(source, 3, 2), source);
  // A width of zero gives an image without pixels, not an error.
  EXPECT_EQ(ScaleImage(source, 0, 5).pixels.size(), 0u);
}

TEST(OneBitImageTest, ScaledIntoTheMiddleOfABlackImage) {
  const OneBitImage source = Picture({
      "##",
      "#.",
  });
  // Of the 3 spare columns and rows, 3 / 2 = 1 goes before the picture and the other 2 after it.
  EXPECT_EQ(Rows(ScaleIntoMiddle(source, {2, 2}, 5, 5)), (std::vector<std::string>{
                                                             ".....",
                                                             ".##..",
                                                             ".#...",
                                                             ".....",
                                                             ".....",
                                                         }));
  // Here the picture also doubles; the single spare row goes below, as 1 / 2 = 0.
  EXPECT_EQ(Rows(ScaleIntoMiddle(source, {4, 4}, 7, 5)), (std::vector<std::string>{
                                                             ".####..",
                                                             ".####..",
                                                             ".##....",
                                                             ".##....",
                                                             ".......",
                                                         }));
  EXPECT_EQ(ScaleIntoMiddle(source, {2, 2}, 2, 2), source);
}

// The same pixels eight a byte, each row padded to whole bytes, as the screen holds them.
std::vector<std::uint8_t> Packed(const OneBitImage& image) {
  const int bytesPerRow = (image.width + 7) / 8;
  // The bytes start at zero, since the loop only sets the bits of lit pixels.
  std::vector<std::uint8_t> packed(static_cast<size_t>(bytesPerRow) * image.height);
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      // The leftmost pixel is the highest bit: column 10 goes to the row's second byte as 0x80 >>
      // 2 = 0x20.
      if (image.At(column, row)) packed[row * bytesPerRow + column / 8] |= 0x80 >> column % 8;
    }
  }
  return packed;
}

TEST(OneBitImageTest, PackedPixelsScaleAsTheSamePixelsOneAByte) {
  // 11 columns: a whole byte and three pixels of the next in each row.
  const OneBitImage source = Picture({
      "#.........#",
      ".#.......#.",
      "..#.....#..",
      "...#...#...",
      "....#.#....",
      ".....#.....",
      "#######.###",
  });
  const std::vector<std::uint8_t> packed = Packed(source);
  // The view points into packed, which must outlive it; the final true says that the pixels are
  // eight a byte.
  const OneBitView packedView{source.width, source.height, packed.data(), true};
  for (const PixelSize size : {PixelSize{11, 7}, PixelSize{4, 3}, PixelSize{22, 14}}) {
    EXPECT_EQ(ScaleImage(packedView, size.width, size.height),
              ScaleImage(source, size.width, size.height))
        << size.width << "x" << size.height;
  }
}

TEST(OneBitImageTest, TheScreenImageIsItsPixels) {
  GraphicsScreen screen;
  // Points on the top and bottom rows at unequal distances from the sides, so a flipped or
  // mirrored image would fail.
  screen.PlotPoint(639, 0);
  screen.PlotPoint(3, 479);
  const OneBitImage image = ImageOfScreen(screen);
  EXPECT_EQ(image.width, screenWidth);
  EXPECT_EQ(image.height, screenHeight);
  EXPECT_EQ(image.At(639, 0), 1);
  EXPECT_EQ(image.At(3, 479), 1);
  EXPECT_EQ(Lit(image), 2);
  // Scaled where it stands, the screen gives the same image.
  EXPECT_EQ(ScaleImage(ViewOfScreen(screen), screenWidth, screenHeight), image);
}

}  // namespace
}  // namespace korumba
