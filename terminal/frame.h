// One frame of the terminal: the escape sequences that paint the whole window with the display
// as it stands. A frame repaints every cell; it needs to know of the frame before it only
// whether that one left a picture, which it clears first.
//
// The text console sits at the window's top-left corner, so that console row and column n are
// the window's row and column n at any window size, and a resize never moves the text; the
// rest of a larger window is painted in the border colour, as the PC's overscan shows it. The
// graphics screen is drawn centred, white on black: in braille on the console's black, or as a
// sixel or kitty image grown by the largest whole factor that fits (see pixel_picture.h) on a
// window of true black, the image's own.
#ifndef KORUMBA_TERMINAL_FRAME_H_
#define KORUMBA_TERMINAL_FRAME_H_

#include <optional>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "display/display.h"
#include "terminal/graphics_method.h"
#include "terminal/pixel_picture.h"

namespace korumba {

// The smallest window that shows the console: rows 1 to 24, all 80 columns. Row 25 is shown
// only where the window has it.
constexpr CellSize smallestWindow{consoleColumns, lastScrollingRow};

// The largest window painted, more than any screen shows: a frame for a larger one paints its
// top-left largestWindow cells, so that a frame stays a few megabytes whatever size the
// terminal claims.
constexpr CellSize largestWindow{2048, 1024};

// Returns the cells of window that a frame paints: window cut to largestWindow, and no negative
// size.
CellSize PaintedWindow(CellSize window);

// Returns whether window is at least smallestWindow in both directions.
bool IsLargeEnough(CellSize window);

// What a frame needs besides the display and the window's size in cells.
struct FrameOptions {
  // How the graphics screen is shown.
  GraphicsMethod graphics = GraphicsMethod::braille;
  // The size of a cell in pixels, for sixel and kitty. Where no picture can be placed with it
  // (see PlacePicture), the graphics screen is drawn in braille.
  PixelSize cellPixels = assumedCellPixels;
  // A line for the window's last row, centred in bright white on black, over whatever the row
  // shows: the console, the picture or the border. Cut at the window's width. The console's
  // cursor is hidden while the notice stands over it.
  std::string_view notice;
  // Where a sixel or kitty picture's pixels are made, when given: kept by the caller from frame
  // to frame (see DrawPicture).
  OneBitImage* picture = nullptr;
  // Whether the window may still show a picture of an earlier frame: the frame then first takes
  // it away as the method does (its clearPictures), so that no text is drawn over it.
  bool picturesShown = false;
  // How the window around a sixel or kitty picture is painted true black.
  TrueBlack trueBlack = TrueBlack::direct;
  // The largest image the terminal takes with the method, when it told one (see PlacePicture).
  std::optional<PixelSize> largestImage = std::nullopt;
};

// Returns the frame for display in a window of window.columns x window.rows cells. A window
// smaller than smallestWindow gets instead a Spanish message, centred and wrapped to its width,
// asking for a larger window. The cursor is shown, at the console's cursor, only while the console
// shows it and its row is in the window. Throws SystemError only if memory runs out for a PNG
// (kitty); an empty window gets an empty picture.
std::string BuildFrame(const Display& display, CellSize window, const FrameOptions& options = {});

// Returns whether BuildFrame(display, window, options) draws a sixel or kitty picture, which the
// next frame must clear.
bool ShowsPicture(const Display& display, CellSize window, const FrameOptions& options);

}  // namespace korumba

#endif  // KORUMBA_TERMINAL_FRAME_H_
