// The kitty graphics protocol (kitty, Ghostty, WezTerm, Konsole): the picture sent as a PNG file
// in base64, shown at the cursor over a given number of cells, and taken away again.
#ifndef KORUMBA_IMAGE_KITTY_H_
#define KORUMBA_IMAGE_KITTY_H_

#include <string>

#include "base/geometry.h"
#include "image/one_bit_image.h"

namespace korumba {

// The id under which the program's one picture is kept by the terminal.
constexpr int kittyPictureId = 1;

// The most base64 characters that one command may carry.
constexpr int kittyChunkSize = 4096;

// The commands that send image as a PNG under id and show it at the cursor, scaled by the
// terminal to cover cells: the PNG in base64, cut into chunks of at most kittyChunkSize
// characters, one command each ("ESC _ G a=T,f=100,i=id,q=2,c=..,r=..,C=1,m=1;chunk ESC \" first,
// m=0 on the last). The terminal sends no answer (q=2) and leaves the cursor where it was (C=1).
// Throws SystemError when the PNG cannot be made, as for an empty image.
std::string KittyShowImage(const OneBitImage& image, int id, CellSize cells);

// The command that takes image id off the screen and out of the terminal's memory. Harmless
// when no such image is shown.
std::string KittyDeleteImage(int id);

}  // namespace korumba

#endif  // KORUMBA_IMAGE_KITTY_H_
