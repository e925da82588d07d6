// Reads PNG images back into pixels, for tests that compare a written image with the screen.
#ifndef KORUMBA_TESTS_SUPPORT_PNG_DECODE_H_
#define KORUMBA_TESTS_SUPPORT_PNG_DECODE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace korumba {

// A two-colour image: pixels holds 0 (dark) or 1 (light) for each pixel, row by row from the
// top.
struct DecodedImage {
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
};

// Decodes a PNG of any colour type, read as 8-bit grey: a grey level above 127 is 1, the rest 0.
// Throws std::runtime_error with libpng's message when bytes is not a valid PNG.
DecodedImage DecodePng(const std::string& bytes);

// DecodePng of the file at path. Throws std::runtime_error when it cannot be read.
DecodedImage ReadPngFile(const std::string& path);

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_PNG_DECODE_H_
