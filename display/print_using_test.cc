#include "display/print_using.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

struct Case {
  const char* format;
  double value;
  const char* text;
};

TEST(FormatUsingTest, SetsTheValueIntoTheFieldOfTheText) {
  const Case cases[] = {
      {"CALCULO DEL DIA  N° ###.#  ", 171.0, "CALCULO DEL DIA  N° 171.0  "},
      {"(DECL = ###.#)", 23.44, "(DECL =  23.4)"},
      {"(DECL = ###.#)", -23.44, "(DECL = -23.4)"},
      {"A ##.# B ##.#", 1.25, "A  1.3 B ##.#"},  // only the first field is one
      {"###.#.", 1.0, "  1.0."},                 // a second point ends the field
      {"no field", 2.5, "no field2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, FormatUsing(c.format, c.value)) << c.format;
}

TEST(FormatUsingTest, RightAlignsWithBlanksAndTheSignTakesAPosition) {
  const Case cases[] = {
      {"###.#", 0.05, "  0.1"},   {"###.#", 5.0, "  5.0"},    {"###.#", -5.0, " -5.0"},
      {"###.#", 999.94, "999.9"}, {"###.#", -99.94, "-99.9"}, {"##.##", 0.5, " 0.50"},
      {"###", 7.0, "  7"},        {"###.", 12.0, " 12."},     {".##", 0.25, ".25"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, FormatUsing(c.format, c.value)) << c.value;
}

TEST(FormatUsingTest, RoundsHalfAwayFromZeroOnTheExactDecimalValue) {
  const Case cases[] = {
      {"###.#", 0.25, "  0.3"},  // exactly half: away from zero, not to even
      {"###.#", -0.25, " -0.3"},
      {"###", 2.5, "  3"},
      {"###", -2.5, " -3"},
      {"###", 0.4999999999999999, "  0"},
      // 0.35 and 1.45 are held a little below the half, though ten times them in double
      // rounds up to it.
      {"###.#", 0.35, "  0.3"},
      {"###.#", 1.45, "  1.4"},
      {"###.#", 2.45, "  2.5"},  // held a little above the half
      {"#.##", 1.005, "1.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, FormatUsing(c.format, c.value)) << c.value;
}

TEST(FormatUsingTest, ANegativeValueKeepsItsSignWhenItRoundsToZero) {
  const Case cases[] = {
      {"(DECL = ###.#)", -0.008, "(DECL =  -0.0)"},
      {"###.#", -0.04, " -0.0"},
      {"###", -0.4, " -0"},
      {"###.#", -0.0, "  0.0"},  // negative zero is not below zero
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, FormatUsing(c.format, c.value)) << c.value;
}

TEST(FormatUsingTest, TheZeroBeforeThePointGoesWhenOnlyThatMakesItFit) {
  const Case cases[] = {
      {".#", 0.5, ".5"},
      {"#.#", -0.5, "-.5"},
      {".#", 1.5, "%1.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, FormatUsing(c.format, c.value)) << c.format;
}

TEST(FormatUsingTest, AValueTooWideIsShownWholeBehindAPercentSign) {
  const Case cases[] = {
      {"###.#", 1234.56, "%1234.6"},
      {"###.#", 999.96, "%1000.0"},  // wide only once rounded
      {"###.#", -999.94, "%-999.9"},
      {"(###)", 12345.0, "(%12345)"},
      {"##", 1e20, "%100000000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, FormatUsing(c.format, c.value)) << c.value;
}

}  // namespace
}  // namespace korumba
