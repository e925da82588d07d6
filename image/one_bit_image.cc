#include "image/one_bit_image.h"

#include <algorithm>
#include <array>

namespace korumba {
namespace {

// The run of source pixels [begin, end) that result pixel `at` stands for along one axis, when
// the axis goes from `from` pixels to `to`.
struct SourceSpan {
  int begin;
  int end;
};

// Shrinking, the source pixels p with p * to / from == at: from ceil(at * from / to) up to
// ceil((at + 1) * from / to). Growing, that run can be empty, and the pixel under `at` is taken.
std::vector<SourceSpan> SourceSpans(int from, int to) {
  std::vector<SourceSpan> spans(to);
  for (int at = 0; at < to; ++at) {
    const int scaled = at * from;
    int begin = (scaled + to - 1) / to;
    int end = (scaled + from + to - 1) / to;
    if (end <= begin) {
      begin = scaled / to;
      end = begin + 1;
    }
    spans[at] = {begin, end};
  }
  return spans;
}

// Across, each result column is the OR of its source columns, first to last: one or two of them
// where the image keeps half its width or more, and one where it grows.
struct ColumnSpans {
  std::vector<int> first;
  std::vector<int> last;
  int widest = 1;
};

ColumnSpans MakeColumnSpans(int from, int to) {
  const std::vector<SourceSpan> spans = SourceSpans(from, to);
  ColumnSpans columns{std::vector<int>(to), std::vector<int>(to)};
  for (int column = 0; column < to; ++column) {
    columns.first[column] = spans[column].begin;
    columns.last[column] = spans[column].end - 1;
    columns.widest = std::max(columns.widest, spans[column].end - spans[column].begin);
  }
  return columns;
}

// Each byte of eight packed pixels as the eight bytes of those pixels, 0 or 1, in memory order.
struct UnpackedBytes {
  std::array<std::array<std::uint8_t, 8>, 256> pixels;
  constexpr UnpackedBytes() : pixels() {
    for (int byte = 0; byte < 256; ++byte) {
      for (int bit = 0; bit < 8; ++bit) pixels[byte][bit] = byte >> (7 - bit) & 1;
    }
  }
};
constexpr UnpackedBytes unpacked;

// The source rows [begin, end) OR-ed together into out, one byte a pixel (source.width bytes).
// Packed rows are OR-ed while they are packed, eight pixels a byte, into packedRow (a row's worth
// of bytes), and unpacked once.
void MergeRows(OneBitView source, int begin, int end, std::uint8_t* out,
               std::vector<std::uint8_t>& packedRow) {
  const int width = source.width;
  const int bytesPerRow = source.packed ? (width + 7) / 8 : width;
  const std::uint8_t* row = source.pixels + static_cast<size_t>(begin) * bytesPerRow;
  std::uint8_t* merged = source.packed ? packedRow.data() : out;
  std::copy_n(row, bytesPerRow, merged);
  for (int next = begin + 1; next < end; ++next) {
    row += bytesPerRow;
    for (int i = 0; i < bytesPerRow; ++i) merged[i] |= row[i];
  }
  if (!source.packed) return;
  int column = 0;
  for (; column + 8 <= width; column += 8) {
    std::copy_n(unpacked.pixels[merged[column / 8]].data(), 8, out + column);
  }
  // The pixels of a last byte that the row fills only in part.
  for (int bit = 0; column < width; ++column, ++bit) {
    out[column] = unpacked.pixels[merged[column / 8]][bit];
  }
}

}  // namespace

OneBitImage OneBitImage::Black(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<size_t>(width) * height, 0)};
}

OneBitImage ImageOfScreen(const GraphicsScreen& screen) {
  return {screenWidth, screenHeight, screen.pixels()};
}

OneBitView ViewOfScreen(const GraphicsScreen& screen) {
  return {screenWidth, screenHeight, screen.bits().data(), true};
}

OneBitImage ScaleImage(OneBitView source, int width, int height) {
  return ScaleIntoMiddle(source, {width, height}, width, height);
}

OneBitImage ScaleIntoMiddle(OneBitView source, PixelSize size, int width, int height) {
  OneBitImage result;
  ScaleIntoMiddle(source, size, width, height, result);
  return result;
}

void ScaleIntoMiddle(OneBitView source, PixelSize size, int width, int height,
                     OneBitImage& result) {
  result.width = width;
  result.height = height;
  result.pixels.assign(static_cast<size_t>(width) * height, 0);
  if (size.width <= 0 || size.height <= 0 || source.width <= 0 || source.height <= 0) return;
  const std::vector<SourceSpan> rows = SourceSpans(source.height, size.height);
  const ColumnSpans columns = MakeColumnSpans(source.width, size.width);
  // The source rows of one result row are OR-ed together first. Plain pointers and local sizes,
  // which no byte written can alias, keep the loops tight.
  const int sourceWidth = source.width;
  const int* first = columns.first.data();
  const int* last = columns.last.data();
  std::vector<std::uint8_t> mergedRow(sourceWidth);
  std::uint8_t* merged = mergedRow.data();
  std::vector<std::uint8_t> packedRow(source.packed ? (sourceWidth + 7) / 8 : 0);
  std::uint8_t* out =
      result.pixels.data() + (height - size.height) / 2 * width + (width - size.width) / 2;
  if (size == PixelSize{source.width, source.height}) {
    // The common case of a chart shown pixel for pixel: plain copies, far faster than the
    // general loop.
    for (int row = 0; row < size.height; ++row, out += width) {
      MergeRows(source, row, row + 1, out, packedRow);
    }
    return;
  }
  for (int row = 0; row < size.height; ++row, out += width) {
    MergeRows(source, rows[row].begin, rows[row].end, merged, packedRow);
    if (columns.widest <= 2) {
      // Two reads and no branch a column: the sizes a window gives.
      for (int column = 0; column < size.width; ++column) {
        out[column] = merged[first[column]] | merged[last[column]];
      }
      continue;
    }
    for (int column = 0; column < size.width; ++column) {
      std::uint8_t lit = 0;
      for (int at = first[column]; at <= last[column]; ++at) lit |= merged[at];
      out[column] = lit;
    }
  }
}

}  // namespace korumba
