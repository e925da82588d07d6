// Any data and row length through the compressor, and any small image through the PNG encoder:
// zlib inflates every stream back to its data, and libpng reads every image back to its pixels.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "image/deflate.h"
#include "image/png_image.h"
#include "tests/support/png_decode.h"

namespace korumba {
namespace {

void CheckCompression(std::string_view data, std::size_t rowLength) {
  const std::string stream = CompressRows(data, rowLength);
  std::string inflated(data.size() + 1, '\0');
  uLongf length = inflated.size();
  Check(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length,
                   reinterpret_cast<const Bytef*>(stream.data()), stream.size()) == Z_OK);
  Check(std::string_view(inflated.data(), length) == data);
}

// The first two bytes give the width and the height, the rest the pixels, a bit each.
void CheckImage(std::string_view data) {
  if (data.size() < 2) return;
  OneBitImage image = OneBitImage::Black(1 + static_cast<std::uint8_t>(data[0]) % 200,
                                         1 + static_cast<std::uint8_t>(data[1]) % 60);
  data.remove_prefix(2);
  for (std::size_t i = 0; i < image.pixels.size() && i / 8 < data.size(); ++i) {
    image.pixels[i] = static_cast<std::uint8_t>(data[i / 8]) >> (i % 8) & 1;
  }
  const DecodedImage decoded = DecodePng(EncodePng(image));
  Check(decoded.width == image.width && decoded.height == image.height);
  Check(decoded.pixels == image.pixels);
}

}  // namespace
}  // namespace korumba

// The first two bytes give the row length, up to 65,535 (beyond deflate's window too).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view data(reinterpret_cast<const char*>(bytes), size);
  if (data.size() >= 2) {
    std::uint16_t rowLength;
    std::memcpy(&rowLength, data.data(), 2);
    korumba::CheckCompression(data.substr(2), rowLength);
  }
  korumba::CheckImage(data);
  return 0;
}
