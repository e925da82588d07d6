// Any window size, cell size, largest image, screen and graphics method through the picture's
// placement and the frame builder, as a terminal may report them: nothing overflows (the
// sanitizers watch), the picture stays within the window, within largestPictureSide and within the
// largest image told, and the frame stays within a bound set by the cells it paints, never by the
// size claimed, and moves the cursor only within them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "terminal/frame.h"
#include "terminal/pixel_picture.h"

namespace korumba {
namespace {

// Where a frame may go besides its cells: the text console with an attribute change in every
// cell, and the notice.
constexpr std::size_t frameOverhead = 64 * 1024;
// A cell of braille is three bytes at most (a blank one is a space); the cursor's move starts every
// row.
constexpr std::size_t bytesPerCell = 3;
constexpr std::size_t bytesPerRow = 16;
// The image of a picture of pixels costs at most a byte a pixel, as sixel and kitty encode it.
constexpr std::size_t bytesPerPixel = 1;
// A picture larger than this is checked only in its placement: its cost grows with its size,
// which the placement bounds.
constexpr std::int64_t largestImageEncoded = 1 << 20;

std::int32_t TakeInt(std::string_view& data) {
  std::uint32_t bits = 0;
  const std::size_t taken = std::min(data.size(), sizeof bits);
  std::memcpy(&bits, data.data(), taken);
  data.remove_prefix(taken);
  return static_cast<std::int32_t>(bits);
}

void CheckPlacement(CellSize window, PixelSize cellPixels, GraphicsMethod method,
                    std::optional<PixelSize> largestImage, const PicturePlacement& place) {
  if (place.cells.rows == 0) {
    Check(place.cells.columns == 0);
    return;
  }
  // The image of its cells stays within the largest image the terminal takes.
  if (largestImage) {
    Check(place.cells.columns * std::int64_t{cellPixels.width} <= largestImage->width);
    Check(place.cells.rows * std::int64_t{cellPixels.height} <= largestImage->height);
  }
  Check(place.scaledScreen.width > 0 && place.scaledScreen.width <= largestPictureSide);
  Check(place.scaledScreen.height > 0 && place.scaledScreen.height <= largestPictureSide);
  Check(place.scaledScreen.width * 3 == place.scaledScreen.height * 4);
  Check(cellPixels.width >= 1 && cellPixels.width <= largestCellPixels.width);
  Check(cellPixels.height >= 1 && cellPixels.height <= largestCellPixels.height);
  // The image covers whole cells, no more of them than hold the chart.
  Check(place.cells.columns * std::int64_t{cellPixels.width} >= place.scaledScreen.width);
  Check(place.cells.rows * std::int64_t{cellPixels.height} >= place.scaledScreen.height);
  Check((place.cells.columns - 1) * std::int64_t{cellPixels.width} < place.scaledScreen.width);
  Check((place.cells.rows - 1) * std::int64_t{cellPixels.height} < place.scaledScreen.height);
  // Within the window, its last row free unless the method may take it.
  Check(place.left >= 1 && place.top >= 1);
  Check(place.left - 1 + std::int64_t{place.cells.columns} <= window.columns);
  Check(place.top - 1 + std::int64_t{place.cells.rows} <=
        window.rows - (EntryOf(method).mayTakeLastRow ? 0 : 1));
}

// Every cursor move of frame stays within the window's painted cells.
void CheckCursorMoves(std::string_view frame, CellSize painted) {
  for (std::size_t at = frame.find("\x1b["); at != std::string_view::npos;
       at = frame.find("\x1b[", at + 2)) {
    std::size_t end = at + 2;
    while (end < frame.size() && (frame[end] == ';' || (frame[end] >= '0' && frame[end] <= '9'))) {
      ++end;
    }
    if (end == frame.size() || frame[end] != 'H') continue;
    const std::string_view numbers = frame.substr(at + 2, end - at - 2);
    const std::size_t semicolon = numbers.find(';');
    Check(semicolon != std::string_view::npos);
    const long row = std::stol(std::string(numbers.substr(0, semicolon)));
    const long column = std::stol(std::string(numbers.substr(semicolon + 1)));
    Check(row >= 1 && row <= painted.rows && column >= 1 && column <= painted.columns);
  }
}

}  // namespace
}  // namespace korumba

// The first byte chooses the screen (its low bit: graphics), the method (the next two bits),
// whether the console shows its cursor (the fourth), whether an earlier frame left a picture (the
// fifth), which true black is written (the sixth) and whether the terminal told the largest
// image it takes (the seventh); then four 32-bit numbers, little-endian: the window's columns and
// rows and the cell's width and height, and two more for that image's width and height when it
// was told; the rest is the notice.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korumba;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  const unsigned flags = static_cast<unsigned char>(input[0]);
  input.remove_prefix(1);
  const CellSize window{TakeInt(input), TakeInt(input)};
  const PixelSize cellPixels{TakeInt(input), TakeInt(input)};
  std::optional<PixelSize> largestImage;
  if ((flags & 64) != 0) largestImage = PixelSize{TakeInt(input), TakeInt(input)};
  const GraphicsMethod methods[] = {GraphicsMethod::braille, GraphicsMethod::sixel,
                                    GraphicsMethod::kitty, GraphicsMethod::sixel};
  const GraphicsMethod method = methods[(flags >> 1) & 3];

  const PicturePlacement place = PlacePicture(window, cellPixels, method, largestImage);
  CheckPlacement(window, cellPixels, method, largestImage, place);
  const CellSize painted = PaintedWindow(window);
  const PicturePlacement placeShown = PlacePicture(painted, cellPixels, method, largestImage);
  CheckPlacement(painted, cellPixels, method, largestImage, placeShown);
  const std::int64_t imagePixels = std::int64_t{placeShown.cells.columns} * cellPixels.width *
                                   placeShown.cells.rows * cellPixels.height;
  const bool graphics = (flags & 1) != 0;
  if (graphics && method != GraphicsMethod::braille && imagePixels > largestImageEncoded) {
    return 0;
  }

  Display display;
  display.console().PrintText("KORUMBA");
  display.console().SetCursorVisible((flags & 8) != 0);
  if (graphics) {
    display.SetGraphicsMode();
    display.graphics().DrawLine(0, 0, 639, 479);
    display.graphics().DrawLine(0, 479, 639, 0);
  }
  FrameOptions options{method, cellPixels, input};
  options.picturesShown = (flags & 16) != 0;
  options.trueBlack = (flags & 32) != 0 ? TrueBlack::palette256 : TrueBlack::direct;
  options.largestImage = largestImage;
  const std::string frame = BuildFrame(display, window, options);
  const std::size_t cells = static_cast<std::size_t>(painted.columns) * painted.rows;
  const std::size_t bound = frameOverhead + bytesPerCell * cells + bytesPerRow * painted.rows +
                            bytesPerPixel * static_cast<std::size_t>(imagePixels);
  Check(frame.size() <= bound);
  CheckCursorMoves(frame, painted);
  return 0;
}
