// Sixel, DEC's bitmap graphics: the picture as a device control string that xterm (started with
// -ti vt340), foot, WezTerm, mlterm, Konsole and Windows Terminal draw from the cursor down.
#ifndef KORUMBA_IMAGE_SIXEL_H_
#define KORUMBA_IMAGE_SIXEL_H_

#include <string>

#include "image/one_bit_image.h"

namespace korumba {

// image as one sixel string, from its ESC P to its ESC \: a 1:1 pixel aspect and its size in the
// raster attributes ("1;1;width;height), colour register 0 black and 1 white, given in percent,
// and runs of equal columns shortened with '!'. Every pixel is painted, the black ones too, in
// every band of six rows, so that no terminal shows its own background colour between the lines.
// Nothing is drawn after the last band, so the cursor ends within the image. Never fails; an
// empty image gives a string that draws nothing.
std::string EncodeSixel(const OneBitImage& image);

}  // namespace korumba

#endif  // KORUMBA_IMAGE_SIXEL_H_
