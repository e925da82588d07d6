#include "image/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace korumba {
namespace {

using namespace std::string_literals;

TEST(Base64Test, EncodesTheStandardVectorsAndEveryBitPattern) {
  struct Case {
    std::string bytes;
    std::string encoded;
  };
  const Case cases[] = {
      // RFC 4648's own examples: every amount of padding.
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      // The ends of the alphabet, and bytes with the top bit set.
      {"\x00\x00\x00"s, "AAAA"},
      {"\xff\xff\xff", "////"},
      {"\xfb\xef\xbe", "++++"},
      {"\x00\x10\x83\x10\x51\x87\x20\x92\x8b\x30\xd3\x8f\x41\x14\x93\x51\x55\x97\x61\x96\x9b\x71"
       "\xd7\x9f\x82\x18\xa3\x92\x59\xa7\xa2\x9a\xab\xb2\xdb\xaf\xc3\x1c\xb3\xd3\x5d\xb7\xe3\x9e"
       "\xbb\xf3\xdf\xbf"s,
       "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"},
      {"\x89PNG\r\n\x1a\n", "iVBORw0KGgo="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeBase64(c.bytes), c.encoded) << c.encoded;
  }
}

}  // namespace
}  // namespace korumba
