// PNG images of the graphics screen, encoded with libpng.
#ifndef KORUMBA_DISPLAY_PNG_IMAGE_H_
#define KORUMBA_DISPLAY_PNG_IMAGE_H_

#include <string>

#include "display/graphics_screen.h"

namespace korumba {

// The screen's exact 640x480 pixels as a two-colour PNG file (colour 0 black, 1 white), in
// memory. Throws std::runtime_error only if libpng itself fails.
std::string EncodePng(const GraphicsScreen& screen);

}  // namespace korumba

#endif  // KORUMBA_DISPLAY_PNG_IMAGE_H_
