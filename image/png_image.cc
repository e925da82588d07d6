#include "image/png_image.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "base/system_error.h"

namespace korumba {

namespace {

// Run lengths alone: a one-bit chart is long runs of equal bytes, which Z_RLE finds without the
// hash chains of the other strategies, faster than their fastest level; after the Up filter, a
// row that repeats the one above is all zeros, and the charts come to under 5 KB.
constexpr int compressionStrategy = Z_RLE;
// Z_RLE never looks up the hash table that the memory level sizes; the level only sets how many
// symbols a block holds (4,096 here, against 16,384 by default). A chart of one process then
// faults in about 30 pages fewer of zlib's memory, for files about 0.6 % larger.
constexpr int compressionMemoryLevel = 6;

// What a failure of libpng says the program was doing.
constexpr std::string_view pngAction = "codificar";
constexpr std::string_view pngSubject = "la imagen PNG";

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

int BytesPerRow(int width) { return (width + 7) / 8; }

// One row of pixels with eight a byte into packed, the leftmost in the highest bit and the row
// padded to a whole byte: libpng's layout of a one-bit greyscale row, in which 1 is white.
void PackRow(int width, const std::uint8_t* pixels, png_byte* packed) {
  int column = 0;
  for (; column + 8 <= width; column += 8) {
    const std::uint8_t* eight = pixels + column;
    *packed++ =
        static_cast<png_byte>(eight[0] << 7 | eight[1] << 6 | eight[2] << 5 | eight[3] << 4 |
                              eight[4] << 3 | eight[5] << 2 | eight[6] << 1 | eight[7]);
  }
  if (column < width) {
    png_byte last = 0;
    for (int bit = 7; column < width; --bit) last |= pixels[column++] << bit;
    *packed = last;
  }
}

// Every libpng call that can fail. An error leaves this function by longjmp back to its setjmp,
// so it holds no object with a destructor. Rows of one byte a pixel are packed one at a time into
// row, which holds BytesPerRow(image.width) bytes, so that the image is never held packed whole.
// Returns false on failure.
bool WriteImage(png_structp png, png_infop info, PngOutput* output, OneBitView image,
                png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, output, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, image.width, image.height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_strategy(png, compressionStrategy);
  png_set_compression_mem_level(png, compressionMemoryLevel);
  png_write_info(png, info);
  const int bytesPerRow = BytesPerRow(image.width);
  for (int y = 0; y < image.height; ++y) {
    if (image.packed) {
      png_write_row(png, image.pixels + static_cast<size_t>(y) * bytesPerRow);
    } else {
      PackRow(image.width, image.pixels + static_cast<size_t>(y) * image.width, row);
      png_write_row(png, row);
    }
  }
  png_write_end(png, nullptr);
  return true;
}

// The PNG of the image's pixels.
std::string EncodeOneBitPng(OneBitView image) {
  // Packed rows go to libpng as they stand.
  std::vector<png_byte> row(image.packed ? 0 : BytesPerRow(image.width));
  std::string bytes;
  PngOutput output{&bytes, "unknown error"};
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, KeepError, IgnoreWarning);
  if (png == nullptr) throw SystemError(SystemErrorMessage(pngAction, pngSubject, ENOMEM));
  png_infop info = png_create_info_struct(png);
  const bool written = info != nullptr && WriteImage(png, info, &output, image, row.data());
  png_destroy_write_struct(&png, &info);
  if (!written) throw SystemError(SystemErrorMessage(pngAction, pngSubject, output.message));
  return bytes;
}

}  // namespace

std::string EncodePng(const GraphicsScreen& screen) {
  return EncodeOneBitPng(ViewOfScreen(screen));
}

std::string EncodePng(const OneBitImage& image) { return EncodeOneBitPng(image); }

}  // namespace korumba
