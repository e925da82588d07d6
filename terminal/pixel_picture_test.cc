#include "terminal/pixel_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

#include "tests/support/terminal_images.h"

namespace korumba {
namespace {

// Names the case in a failure message, since the loops below run many cases through one assertion.
std::string Describe(CellSize window, PixelSize cellPixels) {
  return std::to_string(window.columns) + "x" + std::to_string(window.rows) + " cells of " +
         std::to_string(cellPixels.width) + "x" + std::to_string(cellPixels.height);
}

TEST(PixelPictureTest, PlacementsOfTypicalWindows) {
  constexpr GraphicsMethod sixel = GraphicsMethod::sixel;
  constexpr GraphicsMethod kitty = GraphicsMethod::kitty;
  struct Case {
    CellSize window;
    PixelSize cellPixels;
    GraphicsMethod method;
    // Reads top, left, cells, scaledScreen. The first case: sixel has 23 of the 24 rows, so
    // 640x368 pixels; 368 rounds down to 366, whose 4:3 width is 488. That covers 488 / 8 = 61
    // columns and 366 / 16 rounded up = 23 rows, and (80 - 61) / 2 + 1 puts it at column 10.
    PicturePlacement placement;
  };
  const Case cases[] = {
      // Shrunk: 640x368 pixels of room, a height of 366 (61 bands of 6); with the last row,
      // 640x384.
      {{80, 24}, {8, 16}, sixel, {1, 10, {61, 23}, {488, 366}}},
      {{300, 24}, {8, 16}, sixel, {1, 120, {61, 23}, {488, 366}}},
      {{80, 24}, {8, 16}, kitty, {1, 9, {64, 24}, {512, 384}}},
      // Exactly the screen's size, and a little more.
      {{80, 31}, {8, 16}, sixel, {1, 1, {80, 30}, {640, 480}}},
      {{80, 30}, {8, 16}, kitty, {1, 1, {80, 30}, {640, 480}}},
      {{120, 40}, {9, 18}, sixel, {7, 25, {72, 27}, {640, 480}}},
      {{80, 100}, {8, 16}, sixel, {35, 1, {80, 30}, {640, 480}}},
      // Grown by 2: 2000x1180 pixels of room.
      {{200, 60}, {10, 20}, sixel, {6, 37, {128, 48}, {1280, 960}}},
      // 1600x960 pixels: twice the screen with the last row, once without it.
      {{200, 60}, {8, 16}, kitty, {1, 21, {160, 60}, {1280, 960}}},
      {{200, 60}, {8, 16}, sixel, {15, 61, {80, 30}, {640, 480}}},
      {{160, 61}, {8, 16}, sixel, {1, 1, {160, 60}, {1280, 960}}},
      // No room at all.
      {{80, 1}, {8, 16}, sixel, {1, 1, {0, 0}, {0, 0}}},
      {{80, 0}, {8, 16}, kitty, {1, 1, {0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePicture(c.window, c.cellPixels, c.method), c.placement)
        << Describe(c.window, c.cellPixels) << (c.method == kitty ? " kitty" : " sixel");
  }
}

TEST(PixelPictureTest, EveryPlacementIsTheLargest4By3CentredInTheRowsItMayTake) {
  for (GraphicsMethod method : {GraphicsMethod::sixel, GraphicsMethod::kitty}) {
    // Sixel leaves the last row free, kitty may take it.
    const int freeRows = method == GraphicsMethod::kitty ? 0 : 1;
    for (PixelSize cellPixels :
         {PixelSize{8, 16}, PixelSize{7, 15}, PixelSize{10, 22}, PixelSize{1, 1}}) {
      // Both steps are odd, so even and odd counts of columns and rows alternate and the centring
      // meets margins that do not halve evenly. The largest room is 3990x3300 pixels, below
      // largestPictureSide, so the checks for a larger picture need not allow for that limit.
      for (int columns = 80; columns <= 400; columns += 29) {
        for (int rows = 24; rows <= 150; rows += 7) {
          const CellSize window{columns, rows};
          const std::string name = Describe(window, cellPixels) +
                                   (method == GraphicsMethod::kitty ? " kitty" : " sixel");
          const PicturePlacement place = PlacePicture(window, cellPixels, method);
          const PixelSize scaled = place.scaledScreen;
          const int roomRows = rows - freeRows;
          const PixelSize room{columns * cellPixels.width, roomRows * cellPixels.height};
          // An empty placement would pass this ratio too; it is the check for a larger picture at
          // the end of the loop that would catch it.
          ASSERT_EQ(scaled.width * 3, scaled.height * 4) << name;
          // Holds for grown pictures as well, because 480 is itself a multiple of 6.
          EXPECT_EQ(scaled.height % 6, 0) << name;
          EXPECT_LE(scaled.width, place.cells.columns * cellPixels.width) << name;
          EXPECT_LE(scaled.height, place.cells.rows * cellPixels.height) << name;
          // One column or row of cells fewer would not cover the picture: 366 pixels need 23 rows
          // of 16, as 22 rows give only 352.
          EXPECT_GT(scaled.width, (place.cells.columns - 1) * cellPixels.width) << name;
          EXPECT_GT(scaled.height, (place.cells.rows - 1) * cellPixels.height) << name;
          EXPECT_GE(place.top, 1) << name;
          EXPECT_GE(place.left, 1) << name;
          EXPECT_LE(place.top + place.cells.rows - 1, roomRows) << "rows it may not take: " << name;
          const int rightMargin = columns - (place.left - 1 + place.cells.columns);
          // An odd remainder leaves the extra cell on the right or at the bottom: 80 columns less
          // 61 are 19, split into 9 and 10.
          EXPECT_LE(std::abs(place.left - 1 - rightMargin), 1) << name;
          const int bottomMargin = roomRows - (place.top - 1 + place.cells.rows);
          EXPECT_LE(std::abs(place.top - 1 - bottomMargin), 1) << name;
          if (scaled.width >= screenWidth) {
            EXPECT_EQ(scaled.width % screenWidth, 0) << "a whole factor: " << name;
            // The next factor up must overflow the room in at least one direction.
            const int factor = scaled.width / screenWidth + 1;
            EXPECT_TRUE(factor * screenWidth > room.width || factor * screenHeight > room.height)
                << "a larger factor would fit: " << name;
          } else {
            // The next size up is one sixel band taller and 8 pixels wider. The height stays a
            // multiple of 3, so the division by 3 is exact.
            EXPECT_TRUE((scaled.height + 6) * 4 / 3 > room.width || scaled.height + 6 > room.height)
                << "a larger picture would fit: " << name;
          }
        }
      }
    }
  }
}

TEST(PixelPictureTest, CellSizeComesFromThePixelsTheTerminalReports) {
  struct Case {
    CellSize window;
    PixelSize pixels;
    std::optional<PixelSize> cellPixels;
  };
  // Divisions round down, so 1925 / 192 gives 10 and the 5 pixels left over count as margin. 79
  // pixels for 80 columns must be refused, as they would give a cell 0 wide. 65535 pixels over
  // 80x25 cells give 819x2621, beyond the largest cell. In the last case the width alone is one
  // pixel too large, which is enough to refuse the whole report.
  const Case cases[] = {
      {{80, 24}, {640, 384}, PixelSize{8, 16}},
      {{192, 54}, {1925, 1090}, PixelSize{10, 20}},  // a margin around the cells
      {{80, 24}, {0, 0}, std::nullopt},
      {{80, 24}, {640, 0}, std::nullopt},
      {{80, 24}, {79, 400}, std::nullopt},
      {{0, 0}, {640, 480}, std::nullopt},
      // Sizes that no screen has: a window of 80x25 cells of 65535x65535 pixels, and the
      // largest numbers a reply can carry.
      {{80, 25}, {65535, 65535}, std::nullopt},
      {{80, 24}, {2147483647, 2147483647}, std::nullopt},
      {{80, 24}, {80 * 256, 24 * 512}, PixelSize{256, 512}},
      {{80, 24}, {80 * 257, 24 * 16}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellPixelsOf(c.window, c.pixels), c.cellPixels)
        << c.pixels.width << "x" << c.pixels.height << " for " << Describe(c.window, {0, 0});
  }
}

// The screen's border, one pixel wide all round, and one pixel inside it.
GraphicsScreen FramedScreen() {
  GraphicsScreen screen;
  // End points are part of the line, so 639 and 479 are the last column and row, and the four
  // lines share their corners.
  screen.DrawLine(0, 0, 639, 0);
  screen.DrawLine(0, 479, 639, 479);
  screen.DrawLine(0, 0, 0, 479);
  screen.DrawLine(639, 0, 639, 479);
  screen.PlotPoint(5, 7);
  return screen;
}

// Pixels are stored as 0 or 1, so their sum is the number of lit ones.
int Lit(const OneBitImage& image) {
  return std::accumulate(image.pixels.begin(), image.pixels.end(), 0);
}

// The parameters of the cursor sequence that starts out ("1;10"), and the image strings after
// it, without what follows the last string.
std::pair<std::string, std::string> SplitAtPicture(const std::string& out) {
  const size_t end = out.find('H');
  EXPECT_EQ(out.rfind("\x1b[", 0), 0u);
  const size_t last = out.rfind("\x1b\\") + 2;
  return {out.substr(2, end - 2), out.substr(end + 1, last - end - 1)};
}

// What DrawPicture writes after the last image string.
std::string AfterPicture(const std::string& out) { return out.substr(out.rfind("\x1b\\") + 2); }

// xterm at 1300x1000 pixels: 216x76 cells of 6x13, room for 1296x975 above the last row.
TEST(PixelPictureTest, TheLargestImageATerminalTakesBoundsTheFactor) {
  const CellSize window{216, 76};
  const PixelSize cellPixels{6, 13};
  struct Case {
    std::optional<PixelSize> largest;
    PicturePlacement placement;
  };
  const Case cases[] = {
      // Doubled, 1284x962 pixels of cells, where nothing bounds it or the bound holds it.
      {std::nullopt, {1, 2, {214, 74}, {1280, 960}}},
      {PixelSize{2000, 2000}, {1, 2, {214, 74}, {1280, 960}}},
      {PixelSize{1284, 962}, {1, 2, {214, 74}, {1280, 960}}},
      // xterm's 1000x1000, or a pixel too few for the doubled cells: one to one, 642x481.
      {PixelSize{1000, 1000}, {20, 55, {107, 37}, {640, 480}}},
      {PixelSize{1283, 962}, {20, 55, {107, 37}, {640, 480}}},
      {PixelSize{1284, 961}, {20, 55, {107, 37}, {640, 480}}},
      // Not even one to one: shrunk into the 100x30 cells of 600x400 pixels, 522x390.
      {PixelSize{600, 400}, {23, 65, {87, 30}, {520, 390}}},
      // Less than a cell.
      {PixelSize{5, 1000}, {1, 1, {0, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    const std::string name =
        c.largest ? std::to_string(c.largest->width) + "x" + std::to_string(c.largest->height)
                  : "no bound";
    const PicturePlacement place =
        PlacePicture(window, cellPixels, GraphicsMethod::sixel, c.largest);
    EXPECT_EQ(place, c.placement) << name;
    if (place.cells.rows == 0) continue;
    const auto [at, sixel] =
        SplitAtPicture(DrawPicture(FramedScreen(), GraphicsMethod::sixel, window, cellPixels,
                                   LastRow::free, nullptr, c.largest));
    const OneBitImage image = DecodeSixel(sixel).image;
    EXPECT_EQ(image.width, place.cells.columns * cellPixels.width) << name;
    EXPECT_EQ(image.height, place.cells.rows * cellPixels.height) << name;
    EXPECT_GT(Lit(image), 0) << name;
  }
}

TEST(PixelPictureTest, ShrunkSixelKeepsTheBorderAndThePoint) {
  const auto [place, sixel] =
      SplitAtPicture(DrawPicture(FramedScreen(), GraphicsMethod::sixel, {80, 24}, {8, 16}));
  EXPECT_EQ(place, "1;10");
  const DecodedSixel decoded = DecodeSixel(sixel);
  const OneBitImage& image = decoded.image;
  ASSERT_EQ(image.width, 61 * 8);
  ASSERT_EQ(image.height, 23 * 16);
  EXPECT_EQ(decoded.unpainted, 0);
  // The chart of 488x366 lies one row down in the 488x368 image.
  for (int x = 0; x < 488; ++x) {
    EXPECT_EQ(image.At(x, 0), 0) << x;
    EXPECT_EQ(image.At(x, 1), 1) << x;
    EXPECT_EQ(image.At(x, 366), 1) << x;
    EXPECT_EQ(image.At(x, 367), 0) << x;
  }
  for (int y = 1; y <= 366; ++y) {
    EXPECT_EQ(image.At(0, y), 1) << y;
    EXPECT_EQ(image.At(487, y), 1) << y;
  }
  // The point (5, 7) lands at (3, 6): 5 * 488 / 640 is 3, and 7 * 366 / 480 is 5, plus the dark
  // row on top.
  EXPECT_EQ(image.At(5 * 488 / 640, 1 + 7 * 366 / 480), 1);
  // The sides count 364 rows because their ends belong to the top and bottom lines. The exact
  // total shows that shrinking thickened no line and lit nothing else.
  EXPECT_EQ(Lit(image), 2 * 488 + 2 * 364 + 1);
}

TEST(PixelPictureTest, GrownKittyAndSixelShowTheSamePixelsDoubled) {
  const CellSize window{200, 60};
  const PixelSize cellPixels{10, 20};
  const auto [kittyPlace, kitty] =
      SplitAtPicture(DrawPicture(FramedScreen(), GraphicsMethod::kitty, window, cellPixels));
  const auto [sixelPlace, sixel] =
      SplitAtPicture(DrawPicture(FramedScreen(), GraphicsMethod::sixel, window, cellPixels));
  // 60 rows of 20 pixels: kitty's picture is centred in all of them, sixel's above the last.
  EXPECT_EQ(kittyPlace, "7;37");
  EXPECT_EQ(sixelPlace, "6;37");
  const std::vector<KittyCommand> commands = KittyCommandsIn(kitty);
  ASSERT_FALSE(commands.empty());
  // The keys c and r tell kitty how many columns and rows to fill: 1280 / 10 and 960 / 20, so the
  // image needs no scaling.
  EXPECT_EQ(commands[0].keys.at("c"), "128");
  EXPECT_EQ(commands[0].keys.at("r"), "48");
  const OneBitImage image = KittyImage(commands);
  EXPECT_TRUE(image == DecodeSixel(sixel).image);
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 960);
  // Doubling turns the point (5, 7) into the square from (10, 14) to (11, 15).
  for (int x : {10, 11}) {
    for (int y : {14, 15}) EXPECT_EQ(image.At(x, y), 1) << x << "," << y;
  }
  EXPECT_EQ(image.At(12, 14), 0);
  // Pixel (2, 2) comes from the screen's (1, 1), just inside the border, while (1, 1) still
  // belongs to the corner (0, 0).
  EXPECT_EQ(image.At(2, 2), 0);
  EXPECT_EQ(image.At(1, 1), 1);
  EXPECT_EQ(Lit(image), 4 * (2 * 640 + 2 * 478 + 1));
}

// The picture's memory kept from frame to frame holds the last picture, of whatever size and
// pixels: none of it may show through in the next.
TEST(PixelPictureTest, AKeptPictureBufferGivesTheSameFramesAsAFreshOne) {
  GraphicsScreen blank;
  const GraphicsScreen framed = FramedScreen();
  struct Case {
    const GraphicsScreen* screen;
    GraphicsMethod method;
    CellSize window;
  };
  // Each blank screen follows a framed one, so lit pixels left in the buffer would show. The sizes
  // shrink and grow, and the last three frames are all 640x480, which would expose a buffer
  // cleared only when its size changes.
  const Case frames[] = {
      {&framed, GraphicsMethod::sixel, {200, 60}}, {&blank, GraphicsMethod::sixel, {80, 24}},
      {&framed, GraphicsMethod::kitty, {80, 24}},  {&blank, GraphicsMethod::kitty, {120, 40}},
      {&framed, GraphicsMethod::sixel, {120, 40}}, {&blank, GraphicsMethod::sixel, {200, 60}},
  };
  OneBitImage kept;
  for (const Case& frame : frames) {
    SCOPED_TRACE(testing::Message() << frame.window.columns << "x" << frame.window.rows);
    EXPECT_EQ(DrawPicture(*frame.screen, frame.method, frame.window, {8, 16}, LastRow::free, &kept),
              DrawPicture(*frame.screen, frame.method, frame.window, {8, 16}));
  }
}

// The whole picture is 1280x960, 60 rows of 16 pixels, and fills the window's height. With the row
// taken it loses one row of cells and keeps its place and width: 59 * 16 = 944 pixels.
TEST(PixelPictureTest, AKittyPictureOnTheLastRowLeavesItWhileTheRowIsTaken) {
  const CellSize window{200, 60};
  const PixelSize cellPixels{8, 16};
  const auto [wholePlace, whole] =
      SplitAtPicture(DrawPicture(FramedScreen(), GraphicsMethod::kitty, window, cellPixels));
  const auto [shortPlace, cut] = SplitAtPicture(
      DrawPicture(FramedScreen(), GraphicsMethod::kitty, window, cellPixels, LastRow::taken));
  EXPECT_EQ(wholePlace, "1;21");
  EXPECT_EQ(shortPlace, "1;21");
  const std::vector<KittyCommand> wholeCommands = KittyCommandsIn(whole);
  const std::vector<KittyCommand> cutCommands = KittyCommandsIn(cut);
  ASSERT_FALSE(wholeCommands.empty());
  ASSERT_FALSE(cutCommands.empty());
  EXPECT_EQ(wholeCommands[0].keys.at("r"), "60");
  EXPECT_EQ(cutCommands[0].keys.at("r"), "59");
  EXPECT_EQ(cutCommands[0].keys.at("c"), "160");
  const OneBitImage wholeImage = KittyImage(wholeCommands);
  const OneBitImage cutImage = KittyImage(cutCommands);
  ASSERT_EQ(wholeImage.height, 960);
  ASSERT_EQ(cutImage.width, 1280);
  ASSERT_EQ(cutImage.height, 944);
  // The shorter image must equal the start of the whole one, which shows that the picture is cut
  // and not scaled or centred anew.
  EXPECT_TRUE(
      std::equal(cutImage.pixels.begin(), cutImage.pixels.end(), wholeImage.pixels.begin()));
  // Sixel never takes the last row, so it has nothing to leave.
  for (const CellSize sixelWindow : {window, CellSize{160, 61}}) {
    // The 160x61 window is the close case: its picture ends on row 60, directly above the last.
    EXPECT_EQ(
        DrawPicture(FramedScreen(), GraphicsMethod::sixel, sixelWindow, cellPixels, LastRow::taken),
        DrawPicture(FramedScreen(), GraphicsMethod::sixel, sixelWindow, cellPixels));
  }
  // Nor does a kitty picture that stops above it.
  EXPECT_EQ(
      DrawPicture(FramedScreen(), GraphicsMethod::kitty, {80, 40}, cellPixels, LastRow::taken),
      DrawPicture(FramedScreen(), GraphicsMethod::kitty, {80, 40}, cellPixels));
}

// Konsole gives the cell after each row of a sixel image its own background: a blank in the
// caller's black goes there, and nowhere else, nor after a kitty picture.
TEST(PixelPictureTest, ASixelPictureIsFollowedByABlankBesideEachOfItsRows) {
  struct Case {
    CellSize window;
    PixelSize cellPixels;
    GraphicsMethod method;
    int firstRow, lastRow, column;  // the blanks; no row for none
  };
  const Case cases[] = {
      {{80, 24}, {8, 16}, GraphicsMethod::sixel, 1, 23, 71},
      {{120, 40}, {9, 18}, GraphicsMethod::sixel, 7, 33, 97},
      {{81, 31}, {8, 16}, GraphicsMethod::sixel, 1, 30, 81},
      // The picture takes the last column: nothing is beside it.
      {{80, 31}, {8, 16}, GraphicsMethod::sixel, 1, 0, 0},
      {{80, 24}, {8, 16}, GraphicsMethod::kitty, 1, 0, 0},
      {{120, 40}, {9, 18}, GraphicsMethod::kitty, 1, 0, 0},
  };
  for (const Case& c : cases) {
    std::string blanks;
    for (int row = c.firstRow; row <= c.lastRow; ++row) {
      blanks += "\x1b[" + std::to_string(row) + ";" + std::to_string(c.column) + "H ";
    }
    EXPECT_EQ(AfterPicture(DrawPicture(FramedScreen(), c.method, c.window, c.cellPixels)), blanks)
        << Describe(c.window, c.cellPixels) << " " << EntryOf(c.method).name;
  }
}

// Two separate ways to an empty result: braille has no encoder, and a sixel picture in a window of
// one row has no row left once the last is kept free.
TEST(PixelPictureTest, BrailleAndAWindowWithNoRoomDrawNothing) {
  EXPECT_EQ(DrawPicture(FramedScreen(), GraphicsMethod::braille, {80, 24}, {8, 16}), "");
  EXPECT_EQ(DrawPicture(FramedScreen(), GraphicsMethod::sixel, {80, 1}, {8, 16}), "");
}

TEST(PixelPictureTest, SizesNoScreenHasGiveABoundedPictureOrNone) {
  constexpr int most = 2147483647;
  struct Case {
    CellSize window;
    PixelSize cellPixels;
    bool picture;
  };
  // The largest counts times the largest cell overflow an int, so these cases depend on the 64-bit
  // product and its limit. The lowest int is written as -most - 1 because its positive value does
  // not fit an int. Negative counts are taken as no room, and a cell of zero, negative or too
  // large a size gives no picture whatever the window.
  const Case cases[] = {
      {{65535, 65535}, {8, 16}, true},  {{80, 25}, {256, 512}, true},
      {{2048, 1024}, {256, 512}, true}, {{most, most}, {1, 1}, true},
      {{most, most}, {256, 512}, true}, {{-most - 1, -most - 1}, {8, 16}, false},
      {{80, 25}, {819, 2621}, false},   {{80, 25}, {most, most}, false},
      {{80, 25}, {0, 16}, false},       {{80, 25}, {-8, -16}, false},
  };
  for (const Case& c : cases) {
    const std::string name = Describe(c.window, c.cellPixels);
    const PicturePlacement place = PlacePicture(c.window, c.cellPixels, GraphicsMethod::sixel);
    EXPECT_EQ(place.cells.rows > 0, c.picture) << name;
    EXPECT_LE(place.scaledScreen.width, largestPictureSide) << name;
    EXPECT_LE(place.scaledScreen.height, largestPictureSide) << name;
    if (!c.picture) continue;
    EXPECT_EQ(place.scaledScreen.width * 3, place.scaledScreen.height * 4) << name;
    EXPECT_LE(place.cells.columns, c.window.columns) << name;
    EXPECT_LT(place.cells.rows, c.window.rows) << name;
    // Rounding up to whole cells may carry the image past the scaled screen, but by less than one
    // cell, so the limit is checked with one cell taken off.
    EXPECT_LT((place.cells.columns - 1) * c.cellPixels.width, largestPictureSide) << name;
    EXPECT_LT((place.cells.rows - 1) * c.cellPixels.height, largestPictureSide) << name;
  }
  // The largest picture, drawn: the image is the picture's cells and no larger.
  const auto [place, sixel] =
      SplitAtPicture(DrawPicture(FramedScreen(), GraphicsMethod::sixel, {1100, 600}, {8, 16}));
  const OneBitImage image = DecodeSixel(sixel).image;
  // The room is 8800x9584 pixels, limited to 8192 each way. The width allows a factor of 12 and
  // the height 17, so 12 is used: 7680x5760, exactly 960x360 cells with no margin.
  EXPECT_EQ(image.width, 7680);
  EXPECT_EQ(image.height, 5760);
}

}  // namespace
}  // namespace korumba
