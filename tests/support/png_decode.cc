/*
 * Decodes with libpng's simplified API in two steps, first the header for the size, then the
 * pixels as grey bytes, which are cut to 0 or 1. ImageReader owns the read state, so a throw from
 * either Check still frees it.
 */
#include "tests/support/png_decode.h"

#include <png.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace korumba {

namespace {

// Frees libpng's read state when the decode ends, however it ends.
class ImageReader {
 public:
  // libpng refuses a png_image whose version is not set.
  ImageReader() { image_.version = PNG_IMAGE_VERSION; }
  ~ImageReader() { png_image_free(&image_); }
  ImageReader(const ImageReader&) = delete;
  ImageReader& operator=(const ImageReader&) = delete;

  png_image& image() { return image_; }
  // Throws with libpng's message unless ok.
  void Check(int ok) const {
    if (!ok) throw std::runtime_error(std::string("PNG ilegible: ") + image_.message);
  }

 private:
  png_image image_{};
};

}  // namespace

DecodedImage DecodePng(const std::string& bytes) {
  ImageReader reader;
  png_image& image = reader.image();
  reader.Check(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
  // Must stand between the two steps: the first fills in the file's own format, and the buffer
  // size and the second step go by this one, a byte a pixel.
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> grey(PNG_IMAGE_SIZE(image));
  reader.Check(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr));

  DecodedImage decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  decoded.pixels.reserve(grey.size());
  for (std::uint8_t level : grey) decoded.pixels.push_back(level > 127 ? 1 : 0);
  return decoded;
}

DecodedImage ReadPngFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("no se pudo abrir " + path);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return DecodePng(bytes);
}

}  // namespace korumba
