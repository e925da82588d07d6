// PNG images of the graphics screen and of other two-colour images, written here: greyscale of
// one bit, the rows compressed by CompressRows.
#ifndef KORUMBA_IMAGE_PNG_IMAGE_H_
#define KORUMBA_IMAGE_PNG_IMAGE_H_

#include <string>

#include "display/graphics_screen.h"
#include "image/one_bit_image.h"

namespace korumba {

// The screen's exact 640x480 pixels as a two-colour PNG file (colour 0 black, 1 white), in
// memory. Throws SystemError when memory runs out.
std::string EncodePng(const GraphicsScreen& screen);

// image as a two-colour PNG file in the same way, at its own size. Throws SystemError when memory
// runs out, and std::invalid_argument for an image with no pixels, which PNG cannot hold.
std::string EncodePng(const OneBitImage& image);

}  // namespace korumba

#endif  // KORUMBA_IMAGE_PNG_IMAGE_H_
