#include "image/png_image.h"

#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

#include "base/system_error.h"
#include "image/deflate.h"

namespace korumba {

namespace {

constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
// Each row of a PNG's data begins with the filter it went through: none here, as the compressor
// finds a repeated row by itself (see CompressRows).
constexpr char noFilter = 0;
constexpr char bitDepth = 1;
constexpr char greyscale = 0;

std::size_t BytesPerRow(int width) { return (static_cast<std::size_t>(width) + 7) / 8; }

void AppendBigEndian(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(value >> shift));
}

// A chunk: the length of its data, its type, the data and the CRC of type and data.
void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
  AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.append(type).append(data);
  const auto* checked = reinterpret_cast<const Bytef*>(png.data() + typeAt);
  AppendBigEndian(png, static_cast<std::uint32_t>(
                           crc32_z(crc32(0, nullptr, 0), checked, type.size() + data.size())));
}

std::string Header(int width, int height) {
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  // Deflate, the filters of PNG's one method, no interlacing.
  header.append({bitDepth, greyscale, 0, 0, 0});
  return header;
}

// One row of pixels with one byte each into packed, eight a byte, the leftmost in the highest
// bit and the row padded to a whole byte: PNG's layout of a one-bit greyscale row, in which 1 is
// white.
void PackRow(int width, const std::uint8_t* pixels, char* packed) {
  int column = 0;
  for (; column + 8 <= width; column += 8) {
    const std::uint8_t* eight = pixels + column;
    *packed++ = static_cast<char>(eight[0] << 7 | eight[1] << 6 | eight[2] << 5 | eight[3] << 4 |
                                  eight[4] << 3 | eight[5] << 2 | eight[6] << 1 | eight[7]);
  }
  if (column < width) {
    int last = 0;
    for (int bit = 7; column < width; --bit) last |= pixels[column++] << bit;
    *packed = static_cast<char>(last);
  }
}

// The rows as PNG compresses them: each one its filter byte and its packed pixels.
std::string FilteredRows(OneBitView image) {
  const std::size_t bytesPerRow = BytesPerRow(image.width);
  std::string rows(static_cast<std::size_t>(image.height) * (1 + bytesPerRow), noFilter);
  for (int y = 0; y < image.height; ++y) {
    char* row = rows.data() + static_cast<std::size_t>(y) * (1 + bytesPerRow) + 1;
    if (image.packed) {
      std::memcpy(row, image.pixels + static_cast<std::size_t>(y) * bytesPerRow, bytesPerRow);
    } else {
      PackRow(image.width, image.pixels + static_cast<std::size_t>(y) * image.width, row);
    }
  }
  return rows;
}

std::string EncodeOneBitPng(OneBitView image) {
  if (image.width <= 0 || image.height <= 0) {
    throw std::invalid_argument("a PNG image has at least one pixel");
  }
  try {
    const std::string data = CompressRows(FilteredRows(image), 1 + BytesPerRow(image.width));
    std::string png(signature);
    png.reserve(signature.size() + 3 * 12 + 13 + data.size());
    AppendChunk(png, "IHDR", Header(image.width, image.height));
    AppendChunk(png, "IDAT", data);
    AppendChunk(png, "IEND", "");
    return png;
  } catch (const std::bad_alloc&) {
    throw SystemError(SystemErrorMessage("codificar", "la imagen PNG", ENOMEM));
  }
}

}  // namespace

std::string EncodePng(const GraphicsScreen& screen) {
  return EncodeOneBitPng(ViewOfScreen(screen));
}

std::string EncodePng(const OneBitImage& image) { return EncodeOneBitPng(image); }

}  // namespace korumba
