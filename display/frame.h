// One frame of the terminal: the escape sequences that paint the whole window with the display
// as it stands. A frame repaints every cell, so it needs nothing from the frame before it.
//
// The text console sits at the window's top-left corner, so that console row and column n are
// the window's row and column n at any window size, and a resize never moves the text; the
// rest of a larger window is painted in the border colour, as the PC's overscan shows it. The
// graphics screen is drawn in braille, centred, white on black.
#ifndef KORUMBA_DISPLAY_FRAME_H_
#define KORUMBA_DISPLAY_FRAME_H_

#include <string>

#include "display/braille.h"
#include "display/display.h"

namespace korumba {

// The smallest window that shows the console: rows 1 to 24, all 80 columns. Row 25 is shown
// only where the window has it.
constexpr CellSize smallestWindow{consoleColumns, lastScrollingRow};

// Whether window is at least smallestWindow in both directions.
bool IsLargeEnough(CellSize window);

// The frame for display in a window of window.columns x window.rows cells. A window smaller
// than smallestWindow gets instead a Spanish message, centred and wrapped to its width, asking
// for a larger window. The cursor is shown, at the console's cursor, only while the console
// shows it and its row is in the window. Never fails; an empty window gets an empty picture.
std::string BuildFrame(const Display& display, CellSize window);

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_FRAME_H_
