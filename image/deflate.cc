#include "image/deflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "base/byte_runs.h"

namespace korumba {
namespace {

constexpr std::size_t shortestMatch = 3;
constexpr std::size_t longestMatch = 258;
constexpr std::size_t windowSize = 32768;
constexpr int endOfBlock = 256;

// A code as it goes out: bits, the first to be sent in the lowest bit, and how many.
struct Code {
  std::uint32_t bits = 0;
  int length = 0;
};

// Huffman codes are sent from their highest bit down, everything else from the lowest bit up.
constexpr std::uint32_t Reversed(std::uint32_t code, int length) {
  std::uint32_t reversed = 0;
  for (int bit = 0; bit < length; ++bit, code >>= 1) reversed = reversed << 1 | (code & 1);
  return reversed;
}

// The fixed Huffman code of a literal, a length symbol or the end of the block.
constexpr Code FixedLiteralCode(int symbol) {
  if (symbol < 144) return {Reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {Reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {Reversed(symbol - 256, 7), 7};
  return {Reversed(0xc0 + symbol - 280, 8), 8};
}

// The lengths that symbols 257 to 285 begin at, and the extra bits that follow each.
constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The same for the distance codes 0 to 29, whose fixed codes are their numbers in five bits.
constexpr std::array<int, 30> distanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtraBits = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                   4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                   9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// A length's or a distance's code and its extra bits together: value lies in the range of the
// last base at or below it.
template <std::size_t count>
constexpr Code BaseCode(int value, const std::array<int, count>& base,
                        const std::array<int, count>& extraBits, Code (*codeOf)(int)) {
  int index = count - 1;
  while (base[index] > value) --index;
  const Code code = codeOf(index);
  return {code.bits | static_cast<std::uint32_t>(value - base[index]) << code.length,
          code.length + extraBits[index]};
}

constexpr Code LengthSymbolCode(int index) { return FixedLiteralCode(257 + index); }
constexpr Code DistanceSymbolCode(int index) { return {Reversed(index, 5), 5}; }

constexpr std::array<Code, 256> literalCodes = [] {
  std::array<Code, 256> codes{};
  for (int byte = 0; byte < 256; ++byte) codes[byte] = FixedLiteralCode(byte);
  return codes;
}();

constexpr std::array<Code, longestMatch + 1> lengthCodes = [] {
  std::array<Code, longestMatch + 1> codes{};
  for (int length = shortestMatch; length <= static_cast<int>(longestMatch); ++length) {
    codes[length] = BaseCode(length, lengthBase, lengthExtraBits, LengthSymbolCode);
  }
  return codes;
}();

Code DistanceCode(std::size_t distance) {
  return BaseCode(static_cast<int>(distance), distanceBase, distanceExtraBits, DistanceSymbolCode);
}

// Bits into bytes, the lowest first, as deflate packs them, four bytes at a time into a buffer
// long enough for the worst case.
class BitWriter {
 public:
  explicit BitWriter(char* bytes) : next_(bytes) {}

  void Put(Code code) {
    pending_ |= static_cast<std::uint64_t>(code.bits) << pendingCount_;
    pendingCount_ += code.length;
    if (pendingCount_ >= 32) {
      for (int byte = 0; byte < 4; ++byte) *next_++ = static_cast<char>(pending_ >> 8 * byte);
      pending_ >>= 32;
      pendingCount_ -= 32;
    }
  }

  // Sends what is pending, the last byte padded with zeros; returns the end of the bytes.
  char* Finish() {
    for (; pendingCount_ > 0; pendingCount_ -= 8, pending_ >>= 8) {
      *next_++ = static_cast<char>(pending_);
    }
    pendingCount_ = 0;
    return next_;
  }

 private:
  char* next_;
  std::uint64_t pending_ = 0;
  int pendingCount_ = 0;
};

}  // namespace

std::string CompressRows(std::string_view data, std::size_t rowLength) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t size = data.size();
  const bool matchesRows = rowLength > 1 && rowLength <= windowSize;
  const Code rowDistance = matchesRows ? DistanceCode(rowLength) : Code{};
  const Code runDistance = DistanceCode(1);

  // A 32 KB window, deflate, no dictionary, and a check that makes the two bytes a multiple of 31;
  // then the stream's only block, of fixed codes, in which at worst every byte is a literal of
  // nine bits; then the Adler-32 of the data.
  constexpr std::string_view zlibHeader = "\x78\x01";
  const std::size_t longest = zlibHeader.size() + (3 + 9 * size + 7 + 7) / 8 + 4;
  const std::unique_ptr<char[]> buffer(new char[longest]);
  std::memcpy(buffer.get(), zlibHeader.data(), zlibHeader.size());
  BitWriter writer(buffer.get() + zlibHeader.size());
  writer.Put({0b011, 3});  // the last block, of fixed codes
  for (std::size_t at = 0; at < size;) {
    const std::size_t limit = std::min(longestMatch, size - at);
    // Most positions of a picture start no match at all, which their next three bytes tell.
    const auto startsMatch = [&](std::size_t distance) {
      return at >= distance && limit >= shortestMatch &&
             std::memcmp(bytes + at, bytes + at - distance, shortestMatch) == 0;
    };
    const bool mayMatchRow = matchesRows && startsMatch(rowLength);
    const bool mayMatchRun = startsMatch(1);
    if (!mayMatchRow && !mayMatchRun) {
      writer.Put(literalCodes[bytes[at]]);
      ++at;
      continue;
    }
    const std::size_t rowMatch =
        mayMatchRow ? CommonPrefixLength(bytes + at, bytes + at - rowLength, limit) : 0;
    const std::size_t runMatch =
        mayMatchRun && rowMatch < limit ? CommonPrefixLength(bytes + at, bytes + at - 1, limit) : 0;
    writer.Put(lengthCodes[std::max(rowMatch, runMatch)]);
    writer.Put(rowMatch >= runMatch ? rowDistance : runDistance);
    at += std::max(rowMatch, runMatch);
  }
  writer.Put(FixedLiteralCode(endOfBlock));
  char* end = writer.Finish();
  const auto check = static_cast<std::uint32_t>(adler32_z(adler32(0, nullptr, 0), bytes, size));
  for (int shift = 24; shift >= 0; shift -= 8) *end++ = static_cast<char>(check >> shift);
  return std::string(buffer.get(), end);
}

}  // namespace korumba
