#include "terminal/pixel_picture.h"

#include <algorithm>
#include <cstdint>

#include "image/kitty.h"
#include "image/sixel.h"

namespace korumba {
namespace {

constexpr int sixelBand = 6;

int CeilingDivide(int value, int divisor) { return (value + divisor - 1) / divisor; }

// The screen's size in a room of room pixels.
PixelSize ChartSize(PixelSize room) {
  const int factor = std::min(room.width / screenWidth, room.height / screenHeight);
  if (factor >= 1) return {screenWidth * factor, screenHeight * factor};
  // A height that is a multiple of 6 gives whole sixel bands and a whole width of 4/3 of it.
  const int height = std::min(room.height, room.width * 3 / 4) / sixelBand * sixelBand;
  return {height / 3 * 4, height};
}

bool IsBelievable(PixelSize cell) {
  return cell.width >= 1 && cell.height >= 1 && cell.width <= largestCell.width &&
         cell.height <= largestCell.height;
}

// count cells of cell pixels each, up to largestPictureSide: in 64 bits, since neither comes from
// a source that bounds it.
int PixelsAcross(int count, int cell) {
  const std::int64_t pixels = std::int64_t{std::max(0, count)} * cell;
  return static_cast<int>(std::min<std::int64_t>(pixels, largestPictureSide));
}

}  // namespace

std::optional<PixelSize> CellSizeOf(CellSize window, PixelSize pixels) {
  if (window.columns <= 0 || window.rows <= 0 || pixels.width < window.columns ||
      pixels.height < window.rows) {
    return std::nullopt;
  }
  const PixelSize cell{pixels.width / window.columns, pixels.height / window.rows};
  if (!IsBelievable(cell)) return std::nullopt;
  return cell;
}

bool MayTakeLastRow(GraphicsMethod method) { return method == GraphicsMethod::kitty; }

PicturePlacement PlacePicture(CellSize window, PixelSize cell, GraphicsMethod method) {
  const PicturePlacement none{1, 1, {0, 0}, {0, 0}};
  if (!IsBelievable(cell)) return none;
  const int rows = MayTakeLastRow(method) ? std::max(window.rows, 0)
                   : window.rows > 1      ? window.rows - 1
                                          : 0;
  const PixelSize chart =
      ChartSize({PixelsAcross(window.columns, cell.width), PixelsAcross(rows, cell.height)});
  if (chart.height <= 0) return none;
  const CellSize cells{CeilingDivide(chart.width, cell.width),
                       CeilingDivide(chart.height, cell.height)};
  return {(rows - cells.rows) / 2 + 1, (window.columns - cells.columns) / 2 + 1, cells, chart};
}

std::string DrawPicture(const GraphicsScreen& screen, GraphicsMethod method, CellSize window,
                        PixelSize cell, bool lastRowTaken, OneBitImage* picture) {
  const PicturePlacement placement = PlacePicture(window, cell, method);
  if (method == GraphicsMethod::braille || placement.cells.rows == 0) return "";
  // The image covers its cells whole, so that kitty, which scales an image to its cells, has
  // nothing to scale where the cell size is right.
  OneBitImage ownPicture;
  OneBitImage& image = picture != nullptr ? *picture : ownPicture;
  ScaleIntoMiddle(ViewOfScreen(screen), placement.chart, placement.cells.columns * cell.width,
                  placement.cells.rows * cell.height, image);
  CellSize cells = placement.cells;
  if (lastRowTaken && placement.top + cells.rows - 1 >= window.rows && cells.rows > 1) {
    // The rows are stored from the top: the bottom row of cells is the end of the pixels.
    --cells.rows;
    image.height = cells.rows * cell.height;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  }
  std::string out =
      "\x1b[" + std::to_string(placement.top) + ";" + std::to_string(placement.left) + "H";
  out += method == GraphicsMethod::kitty ? KittyShowImage(image, kittyPictureId, cells)
                                         : EncodeSixel(image);
  return out;
}

}  // namespace korumba
