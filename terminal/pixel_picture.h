// The graphics screen as real pixels in a terminal that draws sixel or kitty images: where the
// picture goes in the window, and the escape sequences that put it there.
//
// The picture keeps the screen's 4:3 shape. It is shrunk where the window is smaller than
// 640x480 pixels, so that every line one pixel wide stays (ScaleImage), and grown by a whole
// factor where the window has room for it, so that every pixel becomes an even square. A sixel
// picture leaves the window's last row free: a sixel image that reaches the bottom row scrolls
// the whole screen in some terminals. A kitty picture is placed without moving the cursor, which
// never scrolls, so it may take the last row too; while a message stands there, the picture is
// drawn short of it. A sixel picture is no larger than the terminal says it takes: xterm drops a
// larger one whole.
//
// The sizes come from the terminal and are not trusted: a cell larger than largestCellPixels is no
// report at all, and the picture never grows beyond largestPictureSide pixels a side, more than
// any screen shows, so that its memory and its bytes stay bounded whatever the window claims.
#ifndef KORUMBA_TERMINAL_PIXEL_PICTURE_H_
#define KORUMBA_TERMINAL_PIXEL_PICTURE_H_

#include <optional>
#include <string>

#include "base/geometry.h"
#include "display/graphics_screen.h"
#include "image/one_bit_image.h"
#include "terminal/graphics_method.h"

namespace korumba {

// The size of a character cell taken when the terminal tells none.
constexpr PixelSize assumedCellPixels{8, 16};

// The largest cell believed, in pixels: a cell of a large font on a screen of 8K.
constexpr PixelSize largestCellPixels{256, 512};

// The largest picture, in pixels a side.
constexpr int largestPictureSide = 8192;

// Returns the size of one cell of a window of window cells that is pixels large, as the terminal
// reports it (TIOCGWINSZ or CSI 14 t); nullopt when the report says nothing that can be believed:
// a pixel size of 0, less than a pixel a cell, or a cell larger than largestCellPixels.
std::optional<PixelSize> CellPixelsOf(CellSize window, PixelSize pixels);

// Where the picture goes.
struct PicturePlacement {
  int top;                 // the window row of its first cell, from 1
  int left;                // the window column of its first cell, from 1
  CellSize cells;          // the cells it covers: the image is cells times the cell size in pixels
  PixelSize scaledScreen;  // the screen as it is drawn in the image: 4:3, in its middle
  bool operator==(const PicturePlacement&) const = default;
};

// Returns the largest picture drawn with method for a window of window cells of cellPixels each,
// centred in all its columns and all its rows (but the last, unless the method may take it): the
// screen grown by the largest whole factor that fits, or else shrunk to the largest 4:3 size
// whose height is a multiple of 6 (one sixel band), and never beyond largestPictureSide. The
// image of its cells is no larger than largestImage, when the terminal told one: a picture that
// would be larger grows by a smaller factor, or shrinks. cells is {0, 0} when not even that
// fits, and for a cell smaller than a pixel or larger than largestCellPixels. Any sizes are safe
// to pass.
PicturePlacement PlacePicture(CellSize window, PixelSize cellPixels, GraphicsMethod method,
                              std::optional<PixelSize> largestImage = std::nullopt);

// Whether the window's last row is free for the picture, or taken by a line written there.
enum class LastRow { free, taken };

// Returns the sequences that draw screen in the window with method: the cursor moved to
// the first cell of PlacePicture's placement, then the image of its cells, black, with the
// screen scaled to scaledScreen in the middle, and for a method that repaintsCellsBeside
// (sixel) a blank in the cell right of each of its rows, in the background that the caller has
// set (true black), where the window has that column. With the last row taken, a placement that
// reaches the window's last row is drawn without its bottom row of cells, so that the row shows
// what is written there. The caller has cleared the pictures of earlier frames. Returns nothing for
// a method without an encoder (braille) and when no picture fits. Throws SystemError only if memory
// runs out for a PNG. picture, when given, holds the image's pixels: a caller that keeps it from
// frame to frame spares each frame the allocation of a picture's worth of memory. largestImage
// bounds the image as in PlacePicture.
std::string DrawPicture(const GraphicsScreen& screen, GraphicsMethod method, CellSize window,
                        PixelSize cellPixels, LastRow lastRow = LastRow::free,
                        OneBitImage* picture = nullptr,
                        std::optional<PixelSize> largestImage = std::nullopt);

}  // namespace korumba

#endif  // KORUMBA_TERMINAL_PIXEL_PICTURE_H_
