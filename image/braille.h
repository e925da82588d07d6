// The graphics screen drawn with Unicode braille characters, for terminals that show text only.
// Each character cell holds 2x4 dots; a cell is taken to be twice as tall as it is wide, so the
// dots are square and the 640x480 screen keeps its 4:3 shape.
#ifndef KORUMBA_IMAGE_BRAILLE_H_
#define KORUMBA_IMAGE_BRAILLE_H_

#include <string>
#include <vector>

#include "base/geometry.h"
#include "display/graphics_screen.h"

namespace korumba {

// Returns the largest picture of 4:3 shape that fits in room, in cells, and no larger than one dot
// per pixel (320x120). Columns or rows may be 0 when room is too small for any picture.
CellSize BrailleFit(CellSize room);

// Returns the screen as size.rows lines of size.columns cells each: a braille character (UTF-8,
// U+2800 plus the dot bits) for a cell with a dot lit, a space for a blank one. Each dot stands
// for a block of pixels and is lit when any pixel of its block is lit, so that lines one pixel
// wide are never lost. size is as BrailleFit gives it.
std::vector<std::string> DrawBraille(const GraphicsScreen& screen, CellSize size);

}  // namespace korumba

#endif  // KORUMBA_IMAGE_BRAILLE_H_
