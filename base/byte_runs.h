// Runs of equal bytes, measured a machine word at a time: the compressor's matches and the
// sixel encoder's runs of columns.
#ifndef KORUMBA_BASE_BYTE_RUNS_H_
#define KORUMBA_BASE_BYTE_RUNS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korumba {

// Counts how many bytes from a and from b are equal, up to limit. The two may overlap: with b one
// byte before a, it is the length of the run of a[-1]'s value that goes on at a.
inline std::size_t CommonPrefixLength(const unsigned char* a, const unsigned char* b,
                                      std::size_t limit) {
  std::size_t length = 0;
  for (; length + 8 <= limit; length += 8) {
    std::uint64_t wordA;
    std::uint64_t wordB;
    std::memcpy(&wordA, a + length, 8);
    std::memcpy(&wordB, b + length, 8);
    if (const std::uint64_t differ = wordA ^ wordB; differ != 0) {
      // The first differing byte is the lowest of the word on a little-endian machine.
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                 : std::countl_zero(differ);
      return length + bit / 8;
    }
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

}  // namespace korumba

#endif  // KORUMBA_BASE_BYTE_RUNS_H_
