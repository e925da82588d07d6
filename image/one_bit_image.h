// Two-colour images of any size, as the terminal encodings (braille, sixel, kitty) and the PNG
// writer take them, and the scaling that fits the graphics screen into a window.
#ifndef KORUMBA_IMAGE_ONE_BIT_IMAGE_H_
#define KORUMBA_IMAGE_ONE_BIT_IMAGE_H_

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "display/graphics_screen.h"

namespace korumba {

// Pixels that something else holds, laid out as in OneBitImage: what the scaling reads, so that
// the graphics screen is scaled where it stands instead of being copied first.
struct OneBitView {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;
  // The pixels are eight a byte, as the graphics screen holds them: each row whole bytes, the
  // leftmost pixel in the highest bit. Otherwise one byte each, as in OneBitImage.
  bool packed = false;
};

// width x height pixels, row by row from the top, each 0 (black) or 1 (white).
struct OneBitImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  // A black image of width x height (either may be 0).
  static OneBitImage Black(int width, int height);
  int At(int column, int row) const { return pixels[row * width + column]; }
  bool operator==(const OneBitImage&) const = default;
  operator OneBitView() const { return {width, height, pixels.data()}; }
};

// The screen's 640x480 pixels, copied.
OneBitImage ImageOfScreen(const GraphicsScreen& screen);
// The screen's 640x480 pixels where they stand, for as long as the screen lives and is not drawn
// on.
OneBitView ViewOfScreen(const GraphicsScreen& screen);

// source at width x height. Where the image shrinks along an axis, every source pixel falls into
// exactly one result pixel (source column c into column c * width / source.width), and a result
// pixel is lit when any pixel that falls into it is lit: a line one pixel wide never vanishes.
// Where it grows, each result pixel takes the source pixel it lies over, so that a whole factor
// repeats every pixel that many times. A size of 0 gives an empty image.
OneBitImage ScaleImage(OneBitView source, int width, int height);

// A black image of width x height with source scaled to size, as ScaleImage does, in its
// middle (its left and top margins are the smaller halves of the room left). size must fit.
OneBitImage ScaleIntoMiddle(OneBitView source, PixelSize size, int width, int height);
// The same into result, which keeps its memory: made again and again at one size, the image
// allocates nothing after the first time. result must not be source.
void ScaleIntoMiddle(OneBitView source, PixelSize size, int width, int height, OneBitImage& result);

}  // namespace korumba

#endif  // KORUMBA_IMAGE_ONE_BIT_IMAGE_H_
