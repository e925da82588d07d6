/*
 * Compares the number writers with snprintf, character for character. SingleText and Fixed2Text
 * run a writer in a buffer of exactly the promised size, and Printed makes the expected text from
 * the same value. Chosen edge cases come first, each with both signs, then a million random values
 * for each writer. Failures show the value or its bits.
 */
#include "export/decimal_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace korumba {
namespace {

std::string Printed(const char* format, double value) {
  // Room for the longest text compared: the largest double negated takes 313 characters with
  // "%.2f", and the closing zero one more. A float passed in here widens to double without loss.
  char text[400];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The text written, which must stay within the room promised.
std::string SingleText(float value) {
  char text[longestSingle];
  const char* end = WriteSingle(value, text);
  EXPECT_LE(end - text, longestSingle);
  // The cast gives both ends the same type, which the string's iterator constructor requires.
  return std::string(static_cast<const char*>(text), end);
}

std::string Fixed2Text(double value) {
  char text[longestFixed2];
  const char* end = WriteFixed2(value, text);
  EXPECT_LE(end - text, longestFixed2);
  return std::string(static_cast<const char*>(text), end);
}

// Ties to even (2.001953125 and 1024.015625 have exactly ten significant digits, the last a 5),
// the ends of the fast way (1e-4, 1e9) and of its powers of ten, roundings that carry into the
// next power of ten, and what the fast way leaves to the slow one.
TEST(DecimalFormatTest, SinglesAreWrittenExactlyAsPrintfWritesThem) {
  const float cases[] = {0.0f,
                         -0.0f,
                         -9.0f,
                         0.25f,
                         24.0f,
                         356.040009f,
                         1.57079601f,
                         -3.14159203f,
                         2.001953125f,
                         2.005859375f,
                         1024.015625f,
                         1024.046875f,
                         0.0001f,
                         0.000099999997f,
                         std::nextafter(0.0001f, 0.0f),
                         std::nextafter(0.0001f, 1.0f),
                         0.1f,
                         0.999999999f,
                         std::nextafter(1.0f, 0.0f),
                         9.99999999f,
                         std::nextafter(10.0f, 0.0f),
                         99999999.0f,
                         999999936.0f,
                         1e9f,
                         std::nextafter(1e9f, 0.0f),
                         1.23456789e-5f,
                         1e30f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::infinity()};
  for (float value : cases) {
    EXPECT_EQ(SingleText(value), Printed("%.9g", value)) << std::bit_cast<std::uint32_t>(value);
    // The sign makes the longest texts: the smallest single negated is "-1.40129846e-45", which
    // fills all 15 characters.
    EXPECT_EQ(SingleText(-value), Printed("%.9g", -value)) << std::bit_cast<std::uint32_t>(value);
  }
}

TEST(DecimalFormatTest, AMillionSinglesOfEverySizeReadAsPrintfWritesThem) {
  // A fixed seed repeats the same values on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937 random(20261223);
  // Drawing bit patterns rather than values spreads the numbers over all exponents; a uniform draw
  // of values would give almost only huge ones.
  std::uniform_int_distribution<std::uint32_t> bits(0, 0x7f7fffff);  // the finite positives
  // The bit patterns above have no sign bit, so the negative values come from here.
  std::uniform_real_distribution<float> radians(-4, 4);
  for (int i = 0; i < 500000; ++i) {
    for (float value : {std::bit_cast<float>(bits(random)), radians(random)}) {
      ASSERT_EQ(SingleText(value), Printed("%.9g", value)) << std::bit_cast<std::uint32_t>(value);
    }
  }
}

TEST(DecimalFormatTest, DegreesAreWrittenExactlyAsPrintfWritesThem) {
  // 0.125 and 0.375 are exact in binary and so are true ties at two decimals. 2.675 is not: the
  // stored double lies just below it and gives "2.67". -0.001 keeps its sign as "-0.00".
  const double cases[] = {0.0,
                          -0.0,
                          0.125,
                          0.375,
                          2.675,
                          -0.001,
                          -0.005,
                          0.005,
                          359.99,
                          359.995,
                          359.9949,
                          89.995,
                          999999999.995,
                          4294967296.125,
                          123456789012.345,
                          9999999999999.99,
                          1e15,
                          1e300,
                          123.455,
                          1e-300,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::infinity()};
  for (double value : cases) {
    EXPECT_EQ(Fixed2Text(value), Printed("%.2f", value)) << value;
    EXPECT_EQ(Fixed2Text(-value), Printed("%.2f", -value)) << value;
  }
  std::mt19937 random(20261224);
  std::uniform_real_distribution<double> degrees(-400, 400);
  // Doubles of every size up to where the fast way ends, by their bits.
  std::uniform_int_distribution<std::uint64_t> bits(0, std::bit_cast<std::uint64_t>(1e13));
  for (int i = 0; i < 500000; ++i) {
    for (double value : {degrees(random), std::bit_cast<double>(bits(random))}) {
      // ASSERT ends the test at the first difference instead of reporting up to a million.
      ASSERT_EQ(Fixed2Text(value), Printed("%.2f", value)) << std::bit_cast<std::uint64_t>(value);
    }
  }
}

}  // namespace
}  // namespace korumba
