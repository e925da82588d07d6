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
      // U+009B, a CSI to the terminal, and U+0085, a new line to some.
      {"a\u009b2Jb\u0085c", "a\\xc2\\x9b2Jb\\xc2\\x85c"},
      // Malformed UTF-8: a stray continuation, a truncated sequence, an overlong "/".
      {"\x80x\xe2\x82y\xc0\xaf", "\\x80x\\xe2\\x82y\\xc0\\xaf"},
      {"\U0001F600 \u00a0", "\U0001F600 \u00a0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace korumba
