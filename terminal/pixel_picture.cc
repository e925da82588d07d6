#include "terminal/pixel_picture.h"

#include <algorithm>
#include <cstdint>

#include "terminal/escape_sequence.h"

namespace korumba {
namespace {

constexpr int sixelBand = 6;

int CeilingDivide(int value, int divisor) { return (value + divisor - 1) / divisor; }

// The screen's size in a room of room pixels.
PixelSize ScaledScreenSize(PixelSize room) {
  const int factor = std::min(room.width / screenWidth, room.height / screenHeight);
  if (factor >= 1) return {screenWidth * factor, screenHeight * factor};
  // A height that is a multiple of 6 gives whole sixel bands and a whole width of 4/3 of it.
  const int height = std::min(room.height, room.width * 3 / 4) / sixelBand * sixelBand;
  return {height / 3 * 4, height};
}

bool IsBelievable(PixelSize cellPixels) {
  return cellPixels.width >= 1 && cellPixels.height >= 1 &&
         cellPixels.width <= largestCellPixels.width &&
         cellPixels.height <= largestCellPixels.height;
}

// count cells of cell pixels each, up to largestPictureSide: in 64 bits, since neither comes from
// a source that bounds it.
int PixelsAcross(int count, int cellPixels) {
  const std::int64_t pixels = std::int64_t{std::max(0, count)} * cellPixels;
  return static_cast<int>(std::min<std::int64_t>(pixels, largestPictureSide));
}

// A blank, in the background the caller set, in the cell right of each row of cells of the
// picture at placement, where the window has that column.
void AppendBlanksBeside(const PicturePlacement& placement, CellSize cells, CellSize window,
                        std::string& out) {
  const int column = placement.left + cells.columns;
  if (column > window.columns) return;
  for (int row = placement.top; row < placement.top + cells.rows; ++row) {
    AppendCursorMove(row, column, out);
    out += ' ';
  }
}

}  // namespace

std::optional<PixelSize> CellPixelsOf(CellSize window, PixelSize pixels) {
  if (window.columns <= 0 || window.rows <= 0 || pixels.width < window.columns ||
      pixels.height < window.rows) {
    return std::nullopt;
  }
  const PixelSize cellPixels{pixels.width / window.columns, pixels.height / window.rows};
  if (!IsBelievable(cellPixels)) return std::nullopt;
  return cellPixels;
}

PicturePlacement PlacePicture(CellSize window, PixelSize cellPixels, GraphicsMethod method,
                              std::optional<PixelSize> largestImage) {
  const PicturePlacement none{1, 1, {0, 0}, {0, 0}};
  if (!IsBelievable(cellPixels)) return none;
  const int rows = EntryOf(method).mayTakeLastRow ? std::max(window.rows, 0)
                   : window.rows > 1              ? window.rows - 1
                                                  : 0;
  // The image covers whole cells: as many as the largest image holds whole.
  CellSize room{window.columns, rows};
  if (largestImage) {
    room.columns = std::min(room.columns, largestImage->width / cellPixels.width);
    room.rows = std::min(room.rows, largestImage->height / cellPixels.height);
  }
  const PixelSize scaled = ScaledScreenSize(
      {PixelsAcross(room.columns, cellPixels.width), PixelsAcross(room.rows, cellPixels.height)});
  if (scaled.height <= 0) return none;
  const CellSize cells{CeilingDivide(scaled.width, cellPixels.width),
                       CeilingDivide(scaled.height, cellPixels.height)};
  return {(rows - cells.rows) / 2 + 1, (window.columns - cells.columns) / 2 + 1, cells, scaled};
}

std::string DrawPicture(const GraphicsScreen& screen, GraphicsMethod method, CellSize window,
                        PixelSize cellPixels, LastRow lastRow, OneBitImage* picture,
                        std::optional<PixelSize> largestImage) {
  const PicturePlacement placement = PlacePicture(window, cellPixels, method, largestImage);
  const GraphicsMethodEntry& entry = EntryOf(method);
  if (entry.encode == nullptr || placement.cells.rows == 0) return "";
  // The image covers its cells whole, so that kitty, which scales an image to its cells, has
  // nothing to scale where the cell size is right.
  OneBitImage ownPicture;
  OneBitImage& image = picture != nullptr ? *picture : ownPicture;
  ScaleIntoMiddle(ViewOfScreen(screen), placement.scaledScreen,
                  placement.cells.columns * cellPixels.width,
                  placement.cells.rows * cellPixels.height, image);
  CellSize cells = placement.cells;
  if (lastRow == LastRow::taken && placement.top + cells.rows - 1 >= window.rows &&
      cells.rows > 1) {
    // The rows are stored from the top: the bottom row of cells is the end of the pixels.
    --cells.rows;
    image.height = cells.rows * cellPixels.height;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  }
  std::string out;
  AppendCursorMove(placement.top, placement.left, out);
  out += entry.encode(image, cells);
  if (entry.repaintsCellsBeside) AppendBlanksBeside(placement, cells, window, out);
  return out;
}

}  // namespace korumba
