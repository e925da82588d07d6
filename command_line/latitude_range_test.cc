/*
 * Runs ranges through ParseLatitudeRange and compares the names, degrees and error lines that come
 * back. Tables of cases cover short ranges and refusals, and one long range checks that a
 * fractional step stays exact over its whole length. NamesOf reduces a result to its names so that
 * a case can be compared with a plain list.
 */
#include "command_line/latitude_range.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/latitude.h"

namespace korumba {
namespace {

using Range = Result<std::vector<NamedLatitude>>;

// A failed range gives an empty list, which no successful one does: FROM itself is always in the
// range.
std::vector<std::string> NamesOf(const Range& range) {
  std::vector<std::string> names;
  if (!range) return names;
  for (const NamedLatitude& latitude : *range) names.push_back(latitude.name);
  return names;
}

TEST(LatitudeRangeTest, OnlyATextWithAColonIsARange) {
  EXPECT_TRUE(IsLatitudeRange("0:1:1"));
  // A lone colon counts as a range here; refusing it is left to ParseLatitudeRange, which wants
  // two.
  EXPECT_TRUE(IsLatitudeRange(":"));
  EXPECT_FALSE(IsLatitudeRange("34.5"));
  EXPECT_FALSE(IsLatitudeRange("-3,45E1"));
}

TEST(LatitudeRangeTest, EachLatitudeIsNamedByItsShortestDecimal) {
  struct Case {
    std::string text;
    std::vector<std::string> names;
  };
  // TO is included only when a step lands on it: 0:1:0.3 has 1 / 0.3 = 3 whole steps, so it ends
  // at 0.9. A step of 1e300 is cut to 1000 degrees and leaves FROM alone.
  const Case cases[] = {
      {"34.5:34.5:1", {"34.5"}},
      {"-1:1:0.5", {"-1", "-0.5", "0", "0.5", "1"}},
      {"-0.5:0.5:0.25", {"-0.5", "-0.25", "0", "0.25", "0.5"}},
      {"34,50:35:0,25", {"34.5", "34.75", "35"}},
      {" 3.45E1 : 3.5e1 : 2.5D-1 ", {"34.5", "34.75", "35"}},
      {"0:1:0.3", {"0", "0.3", "0.6", "0.9"}},
      {"-0:0:1", {"0"}},
      {"89.9:90:0.1", {"89.9", "90"}},
      {"10:20:100", {"10"}},
      {"10:20:1e300", {"10"}},
      {"0:0.000000002:0.000000001", {"0", "0.000000001", "0.000000002"}},
      {"-90:-89.9:0.05", {"-90", "-89.95", "-89.9"}},
  };
  for (const Case& c : cases) {
    const Range range = ParseLatitudeRange(c.text);
    // Comparing the text instead of ok() makes a failure print its reason.
    EXPECT_EQ(range.error(), "") << c.text;
    EXPECT_EQ(NamesOf(range), c.names) << c.text;
  }
}

// 0.1 is no exact double: added 1800 times to -90, it would drift off the decimals typed.
TEST(LatitudeRangeTest, ALongRangeDoesNotDriftAndReadsEachNameAsTheDialogueDoes) {
  const Range range = ParseLatitudeRange("-90:90:0.1");
  ASSERT_TRUE(range.ok()) << range.error();
  ASSERT_EQ(range->size(), 1801u);
  EXPECT_EQ((*range)[1].name, "-89.9");
  EXPECT_EQ((*range)[900].name, "0");
  // -90 + 1245 * 0.1 = 34.5.
  EXPECT_EQ((*range)[1245].name, "34.5");
  EXPECT_EQ(range->back().name, "90");
  for (const NamedLatitude& latitude : *range) {
    ASSERT_EQ(latitude.degrees, *ParseLatitude(latitude.name)) << latitude.name;
  }
}

TEST(LatitudeRangeTest, ABadRangeIsOneLineThatSaysWhy) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string shape = "un intervalo se escribe DESDE:HASTA:PASO (Ej: -90:90:0.5)";
  // The order of the checks decides the message: 1e-400 becomes 0 as a double and is called too
  // small, while 0.0000000001 is still above 0 and fails on its ten decimals.
  const Case cases[] = {
      {"0:1", shape},
      {"0:1:", shape},
      {"0:1:1:2", shape},
      {"a:1:1", shape},
      {"0::1", shape},
      {"0:1:1e999x", shape},
      {"0:1:1e999", "el PASO es demasiado grande"},
      {"0:1:1e400", "el PASO es demasiado grande"},
      {"0:1:1e-400", "el PASO es demasiado pequeño: el menor es 0.000000001"},
      {"0:1:-1e-400", "el PASO debe ser mayor que 0"},
      {"1e400:1:1", "DESDE y HASTA deben estar entre -90 y 90"},
      {"-1e400:1:1", "DESDE y HASTA deben estar entre -90 y 90"},
      {"-91:0:1", "DESDE y HASTA deben estar entre -90 y 90"},
      {"0:90.5:1", "DESDE y HASTA deben estar entre -90 y 90"},
      {"0:1:0", "el PASO debe ser mayor que 0"},
      {"0:1:-0.5", "el PASO debe ser mayor que 0"},
      {"1:0:1", "DESDE es mayor que HASTA"},
      {"0:1:0.0000000001", "cada número puede tener 9 decimales como máximo"},
      {"0.0000000001:1:1", "cada número puede tener 9 decimales como máximo"},
      {"-90:90:0.0001", "son 1800001 latitudes; el máximo es 100000"},
      {"0:90:0.0009", "son 100001 latitudes; el máximo es 100000"},
  };
  for (const Case& c : cases) {
    const Range range = ParseLatitudeRange(c.text);
    EXPECT_FALSE(range.ok()) << c.text;
    EXPECT_EQ(range.error(), "--latitude " + c.text + ": " + c.error);
  }
  // Kept out of the table because the escape byte is printed as the four characters \x1b, so the
  // message differs from the text typed.
  EXPECT_EQ(ParseLatitudeRange("0:1:\x1b").error(), "--latitude 0:1:\\x1b: " + shape);
  EXPECT_FALSE(ParseLatitudeRange("0:90:0.0009").ok());
  // 89.9991 / 0.0009 = 99999 steps, and FROM makes exactly 100000, the most allowed.
  EXPECT_EQ(ParseLatitudeRange("0:89.9991:0.0009")->size(), 100000u);
}

}  // namespace
}  // namespace korumba
