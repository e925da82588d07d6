// Any bytes as a font, with glyphs wanted from it: the subsetter reads nothing outside the bytes,
// and what it returns is whole: either one line, or a font file that sums to the TrueType
// checksum and holds .notdef and the wanted glyphs first, each once, and whose own subset of all
// its glyphs is itself, byte for byte.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/font_subset.h"
#include "fuzz/fuzz_checks.h"

namespace korumba {
namespace {

constexpr std::size_t wantedCount = 4;

uint32_t Checksum(std::string_view file) {
  uint32_t sum = 0;
  for (std::size_t at = 0; at < file.size(); ++at) {
    sum += static_cast<uint32_t>(static_cast<uint8_t>(file[at])) << (24 - 8 * (at % 4));
  }
  return sum;
}

void CheckError(const std::string& error) {
  Check(!error.empty());
  for (unsigned char c : error) Check(c >= 0x20 && c != 0x7f);
}

void CheckSubset(const FontSubset& subset, const std::vector<unsigned>& wanted) {
  Check(Checksum(subset.file) == 0xB1B0AFBA);
  Check(!subset.glyphs.empty() && subset.glyphs[0] == 0);
  Check(std::set<unsigned>(subset.glyphs.begin(), subset.glyphs.end()).size() ==
        subset.glyphs.size());
  std::vector<unsigned> first = {0};
  for (unsigned glyph : wanted) {
    if (std::set<unsigned>(first.begin(), first.end()).count(glyph) == 0) first.push_back(glyph);
  }
  Check(std::vector<unsigned>(subset.glyphs.begin(), subset.glyphs.begin() + first.size()) ==
        first);
  std::vector<unsigned> all;
  for (unsigned glyph = 1; glyph < subset.glyphs.size(); ++glyph) all.push_back(glyph);
  const Result<FontSubset> again = SubsetTrueTypeFont(subset.file, all);
  Check(again && again->file == subset.file && again->glyphs.size() == subset.glyphs.size());
}

}  // namespace
}  // namespace korumba

// The first bytes give the wanted glyphs, a byte each; the rest is the font.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korumba;
  if (size < wantedCount) return 0;
  std::vector<unsigned> wanted;
  for (std::size_t i = 0; i < wantedCount; ++i) wanted.push_back(data[i]);
  const std::string_view font(reinterpret_cast<const char*>(data) + wantedCount,
                              size - wantedCount);
  const Result<FontSubset> subset = SubsetTrueTypeFont(font, wanted);
  if (subset) {
    CheckSubset(*subset, wanted);
  } else {
    CheckError(subset.error());
  }
  return 0;
}
