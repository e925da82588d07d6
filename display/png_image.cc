#include "display/png_image.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace korumba {

namespace {

constexpr int bytesPerRow = screenWidth / 8;
// The fastest level: a chart still comes to about 6 KB, where the default level would take
// almost four times as long to save a quarter of that.
constexpr int compressionLevel = 1;

// Where the encoder writes, and what went wrong if it failed. Shared with libpng's callbacks.
struct PngOutput {
  std::string* bytes;
  char message[200];
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
  bool appended = true;
  try {
    output->bytes->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  // Raised outside the handler: png_error leaves by longjmp, which must not skip the exception.
  if (!appended) png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

[[noreturn]] void KeepError(png_structp png, png_const_charp message) {
  auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
  std::snprintf(output->message, sizeof output->message, "%s", message);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The screen with eight pixels a byte, the leftmost in the highest bit: libpng's layout of a
// one-bit greyscale row, in which 1 is white.
std::array<png_byte, bytesPerRow * screenHeight> PackPixels(const GraphicsScreen& screen) {
  std::array<png_byte, bytesPerRow * screenHeight> packed;
  const std::uint8_t* pixel = screen.pixels().data();
  for (png_byte& byte : packed) {
    byte = 0;
    for (int bit = 7; bit >= 0; --bit) byte |= *pixel++ << bit;
  }
  return packed;
}

// Every libpng call that can fail. An error leaves this function by longjmp back to its setjmp,
// so it holds no object with a destructor. Returns false on failure.
bool WriteImage(png_structp png, png_infop info, PngOutput* output, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, output, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, screenWidth, screenHeight, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // On one-bit rows of long black runs, filters cost more time than they save in size.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, compressionLevel);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string EncodePng(const GraphicsScreen& screen) {
  std::array<png_byte, bytesPerRow* screenHeight> packed = PackPixels(screen);
  std::array<png_bytep, screenHeight> rows;
  for (int row = 0; row < screenHeight; ++row) rows[row] = &packed[row * bytesPerRow];

  std::string bytes;
  PngOutput output{&bytes, "unknown error"};
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, KeepError, IgnoreWarning);
  if (png == nullptr) throw std::runtime_error("libpng: cannot create the encoder");
  png_infop info = png_create_info_struct(png);
  const bool written = info != nullptr && WriteImage(png, info, &output, rows.data());
  png_destroy_write_struct(&png, &info);
  if (!written) throw std::runtime_error(std::string("libpng: ") + output.message);
  return bytes;
}

}  // namespace korumba
