#include "base/printable.h"

#include <gtest/gtest.h>

namespace korumba {
namespace {

TEST(PrintableTest, WritesOutControlCharactersAndKeepsTheRest) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"cielo.csv", "cielo.csv"},
      {"a\nb\tc", "a\\nb\\tc"},
      {"\x1b[2J\r", "\\x1b[2J\\x0d"},
      {std::string("\0\x7f", 2), "\\x00\\x7f"},
      {"línea ñ°", "línea ñ°"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace korumba
