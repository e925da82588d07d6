#include "flow/latitude.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korumba {
namespace {

TEST(ParseLatitudeTest, AcceptsOneNumberFromMinus90To90) {
  struct Case {
    std::string line;
    std::optional<float> latitude;
  };
  const Case cases[] = {
      {"34.5", 34.5f},
      {"-34.5", -34.5f},
      {"0", 0.0f},
      {"90", 90.0f},
      {"-90", -90.0f},
      {" 34.5 ", 34.5f},
      {"3.45E1", 34.5f},
      {"34,5", 34.5f},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"34.5abc", std::nullopt},
      {"90.0001", std::nullopt},
      {"-90.0001", std::nullopt},
      {"100", std::nullopt},
      {"1e30", std::nullopt},
      {"1e999", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"34 5", std::nullopt},
      // Nearer to zero than any double: zero, as 1e-40 is all but zero.
      {"1e-400", 0.0f},
      {"-1e-400", -0.0f},
      {"1e-40", 1e-40f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseLatitude(c.line), c.latitude) << "line \"" << c.line << "\"";
  }
}

TEST(ParseLatitudeTest, RejectsAValueThatOnlyRoundsInto90) {
  // 90.000001 rounds to 90 as a single; the range is tested before the rounding.
  EXPECT_EQ(ParseLatitude("90.000001"), std::nullopt);
}

}  // namespace
}  // namespace korumba
