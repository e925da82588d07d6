// Reads back the images that the terminal encodings write, sixel and kitty, so that tests can
// compare them with the screen pixel for pixel. Each decoder is strict: what a terminal could
// read in more than one way, or not at all, is an error.
#ifndef KORUMBA_TESTS_SUPPORT_TERMINAL_IMAGES_H_
#define KORUMBA_TESTS_SUPPORT_TERMINAL_IMAGES_H_

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "image/one_bit_image.h"

namespace korumba {

// One sixel string as a VT340 draws it.
struct DecodedSixel {
  std::string parameters;  // between ESC P and q: "0;1;0"
  OneBitImage image;       // of the size in the raster attributes; a pixel is 1 where white
  int unpainted = 0;       // pixels that no colour painted
  int bands = 0;           // the number of bands that the string went down to, the first included
};

// Decodes a whole sixel string, from its ESC P to its ESC \, that sets a 1:1 aspect and its
// size in the raster attributes and defines each colour (in RGB percent) before using it; a
// colour is white when its three parts add up to more than 150 percent. Throws
// std::runtime_error for anything else, for a pixel painted outside the size, and for bytes
// before or after the string.
DecodedSixel DecodeSixel(std::string_view sixel);

// One kitty graphics command: "ESC _ G keys ; payload ESC \".
struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::string payload;
};

// The kitty graphics commands in bytes, in order, skipping whatever else is between them.
// Throws std::runtime_error for a command that is not closed or whose keys are not key=value.
std::vector<KittyCommand> KittyCommandsIn(std::string_view bytes);

// The image that a transmission carries: the payloads of commands put together, base64-decoded,
// then read as PNG. Throws std::runtime_error for bad base64 or a bad PNG.
OneBitImage KittyImage(const std::vector<KittyCommand>& commands);

// Decodes RFC 4648 base64 with its padding. Throws std::runtime_error for any other character
// or a length that is not a multiple of 4.
std::string DecodeBase64(std::string_view text);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_TERMINAL_IMAGES_H_
