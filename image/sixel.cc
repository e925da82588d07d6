#include "image/sixel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/byte_runs.h"

namespace korumba {
namespace {

constexpr int bandHeight = 6;
// A sixel character is 63 plus its six pixels, the top one in the lowest bit.
constexpr char firstSixel = 63;
// A run is cheaper written as "!count" and the character from this length on.
constexpr int shortestRepeat = 4;

// P1 0 and the raster attributes give square pixels; P2 1 leaves unpainted pixels alone, which
// costs nothing here since every pixel is painted.
constexpr std::string_view introducer = "\x1bP0;1;0q";
constexpr std::string_view colours = "#0;2;0;0;0#1;2;100;100;100";
constexpr std::string_view terminator = "\x1b\\";

void AppendNumber(int number, std::string& out) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) out += digits[--count];
}

void AppendRun(char sixel, int length, std::string& out) {
  if (length >= shortestRepeat) {
    out += '!';
    AppendNumber(length, out);
    out += sixel;
  } else {
    out.append(length, sixel);
  }
}

// How many of the columns of bits count, without the trailing ones that paint nothing; eight at
// a time, as most of a colour's row is often empty.
int PaintedWidth(const std::vector<std::uint8_t>& bits) {
  int end = static_cast<int>(bits.size());
  for (; end >= 8; end -= 8) {
    std::uint64_t word;
    std::memcpy(&word, bits.data() + end - 8, 8);
    if (word != 0) break;
  }
  while (end > 0 && bits[end - 1] == 0) --end;
  return end;
}

// One colour's row of a band, its first end columns: its sixels run-length encoded.
void AppendColourRow(const std::vector<std::uint8_t>& bits, int end, std::string& out) {
  const unsigned char* columns = bits.data();
  for (int start = 0; start < end;) {
    const int length = 1 + static_cast<int>(CommonPrefixLength(columns + start + 1, columns + start,
                                                               end - start - 1));
    AppendRun(static_cast<char>(firstSixel + bits[start]), length, out);
    start += length;
  }
}

// The band of rows top to top + 5 (fewer at the bottom of the image): black's sixels, the rest
// of white's, then white's, going back to the band's start with '$' in between. A colour that
// has no pixel in the band is left out.
void AppendBand(const OneBitImage& image, int top, std::vector<std::uint8_t>& white,
                std::vector<std::uint8_t>& black, std::string& out) {
  // Locals that no byte written can alias, so that the loops over the columns vectorise.
  const int width = image.width;
  const int rows = std::min(bandHeight, image.height - top);
  std::uint8_t* whiteBits = white.data();
  std::uint8_t* blackBits = black.data();
  std::fill_n(whiteBits, width, 0);
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* pixel = image.pixels.data() + (top + row) * width;
    for (int column = 0; column < width; ++column) whiteBits[column] |= pixel[column] << row;
  }
  const std::uint8_t band = static_cast<std::uint8_t>((1 << rows) - 1);
  for (int column = 0; column < width; ++column) blackBits[column] = band & ~whiteBits[column];
  bool first = true;
  for (const auto& [registerName, bits] : {std::pair{"#0", &black}, std::pair{"#1", &white}}) {
    const int end = PaintedWidth(*bits);
    if (end == 0) continue;
    if (!first) out += '$';
    first = false;
    out += registerName;
    AppendColourRow(*bits, end, out);
  }
}

}  // namespace

std::string EncodeSixel(const OneBitImage& image) {
  std::string out(introducer);
  out += "\"1;1;";
  AppendNumber(image.width, out);
  out += ';';
  AppendNumber(image.height, out);
  out += colours;
  std::vector<std::uint8_t> white(image.width), black(image.width);
  for (int top = 0; top < image.height; top += bandHeight) {
    if (top > 0) out += '-';
    AppendBand(image, top, white, black, out);
  }
  out += terminator;
  return out;
}

}  // namespace korumba
