#include "image/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace korumba {
namespace {

// The data back out of a zlib stream, through zlib's own inflate; throws when it is not one.
std::string Inflated(const std::string& stream, size_t size) {
  std::string data(size + 1, '\0');  // one more, so that a stream too long shows
  uLongf length = data.size();
  const int result = uncompress(reinterpret_cast<Bytef*>(data.data()), &length,
                                reinterpret_cast<const Bytef*>(stream.data()), stream.size());
  if (result != Z_OK) throw std::runtime_error("not a zlib stream: " + std::to_string(result));
  data.resize(length);
  return data;
}

// Rows of a picture: mostly one byte, some rows repeating the one above, others with a few
// bytes changed, as a chart is.
std::string ChartLikeRows(size_t rowLength, int rows, unsigned seed) {
  std::mt19937 random(seed);
  std::string data;
  std::string row(rowLength, '\0');
  for (int y = 0; y < rows; ++y) {
    if (random() % 3 != 0) {
      for (int change = random() % 4; change > 0; --change) {
        row[random() % rowLength] = static_cast<char>(random());
      }
    }
    data += row;
  }
  return data;
}

TEST(DeflateTest, InflatesBackToTheData) {
  std::mt19937 random(7);
  std::string noise(5000, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  struct Case {
    const char* what;
    std::string data;
    size_t rowLength;
  };
  const std::vector<Case> cases = {
      {"nothing", "", 81},
      {"one byte", "x", 81},
      {"two equal bytes, too few for a match", "aa", 1},
      {"runs across the longest match", std::string(258 * 3 + 2, '\0'), 81},
      {"one run of each length near the shortest",
       "ab" + std::string(3, 'c') + "d" + std::string(4, 'e') + "f" + std::string(259, 'g'), 0},
      {"noise, every byte a literal", noise, 81},
      {"a chart's rows", ChartLikeRows(81, 480, 1), 81},
      {"rows as long as the window", ChartLikeRows(32768, 4, 2), 32768},
      {"rows longer than the window, runs alone", ChartLikeRows(40000, 3, 3), 40000},
      {"rows of one byte", ChartLikeRows(1, 1000, 4), 1},
      {"more than a megabyte, past where the checksum's sums are reduced",
       ChartLikeRows(4096, 600, 6) + noise, 4096},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Inflated(CompressRows(c.data, c.rowLength), c.data.size()), c.data) << c.what;
  }
}

TEST(DeflateTest, RandomRowsOfEveryLengthInflateBack) {
  for (unsigned seed = 0; seed < 200; ++seed) {
    const size_t rowLength = 1 + seed * 37 % 300;
    const std::string data = ChartLikeRows(rowLength, 1 + seed % 50, seed);
    ASSERT_EQ(Inflated(CompressRows(data, rowLength), data.size()), data) << seed;
  }
}

TEST(DeflateTest, RepeatedRowsCompressToAFewBytesEach) {
  // 480 identical rows of 81 bytes: each row is a part of one long match of the row above.
  const std::string data(480 * 81, '\x55');
  EXPECT_LT(CompressRows(data, 81).size(), 400u);
  EXPECT_LT(CompressRows(ChartLikeRows(81, 480, 5), 81).size(), data.size() / 4);
}

}  // namespace
}  // namespace korumba
