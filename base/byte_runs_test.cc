#include "base/byte_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace korumba {
namespace {

const unsigned char* Bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

TEST(ByteRunsTest, CountsTheEqualBytesUpToTheFirstDifferenceOrTheLimit) {
  // Differences at each place of a word and across words, and limits that end inside one.
  for (size_t length = 0; length <= 20; ++length) {
    for (size_t limit = 0; limit <= 20; ++limit) {
      const std::string a = std::string(length, 'x') + "a" + std::string(20, 'x');
      const std::string b = std::string(length, 'x') + "b" + std::string(20, 'x');
      EXPECT_EQ(CommonPrefixLength(Bytes(a), Bytes(b), limit), std::min(length, limit))
          << "difference at " << length << ", limit " << limit;
    }
  }
}

TEST(ByteRunsTest, OneByteApartItMeasuresARun) {
  const std::string text = "ab" + std::string(13, 'c') + "d";
  // From the first 'c' on: twelve more 'c' follow it.
  EXPECT_EQ(CommonPrefixLength(Bytes(text) + 3, Bytes(text) + 2, text.size() - 3), 12u);
  EXPECT_EQ(CommonPrefixLength(Bytes(text) + 1, Bytes(text), text.size() - 1), 0u);
}

}  // namespace
}  // namespace korumba
