#include "base/utf8.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace korumba {
namespace {

std::string Encoded(char32_t codePoint) {
  std::string bytes;
  AppendUtf8(codePoint, bytes);
  return bytes;
}

bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

TEST(Utf8Test, EncodesTheBoundariesOfEachLength) {
  const struct Case {
    char32_t codePoint;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {U'ñ', "\xC3\xB1"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x2800, "\xE2\xA0\x80"},  // the blank braille pattern
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.bytes, Encoded(c.codePoint)) << std::hex << static_cast<unsigned>(c.codePoint);
}

TEST(Utf8Test, EveryScalarValueDecodesBackFromItsEncoding) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (!IsScalarValue(c)) continue;
    const std::string bytes = Encoded(c);
    size_t at = 0;
    ASSERT_EQ(c, DecodeUtf8(bytes, at)) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(bytes.size(), at) << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(static_cast<int>(bytes.size()), Utf8SequenceLength(bytes[0]))
        << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(1u, Utf8Length(bytes)) << std::hex << static_cast<unsigned>(c);
  }
}

// The validator's byte rules against the encoder: a lead and a second byte are accepted exactly
// when some scalar value's encoding begins with them.
TEST(Utf8Test, LeadAndSecondByteAreAcceptedExactlyWhenSomeCharacterBeginsWithThem) {
  std::set<std::pair<int, int>> beginnings;
  for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
    if (!IsScalarValue(c)) continue;
    const std::string bytes = Encoded(c);
    beginnings.emplace(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1]));
  }
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int second = 0; second <= 0xFF; ++second) {
      const bool accepted = Utf8SequenceLength(lead) > 1 && Utf8ByteFits(lead, 1, second);
      ASSERT_EQ(beginnings.count({lead, second}) == 1, accepted)
          << std::hex << lead << " " << second;
    }
  }
  // Past the second byte, any continuation byte fits and nothing else does.
  for (int byte = 0; byte <= 0xFF; ++byte) {
    EXPECT_EQ(byte >= 0x80 && byte <= 0xBF, Utf8ByteFits(0xF0, 2, byte)) << std::hex << byte;
  }
}

TEST(Utf8Test, MalformedSequenceIsSkippedAsAWhole) {
  const struct Case {
    std::string bytes;
    size_t skipped;
  } cases[] = {
      {"\x80", 1},                  // a continuation byte on its own
      {"\xC3", 1},                  // cut short at the end
      {"\xE2\x82z", 2},             // cut short before a letter
      {"\xC0\xAF", 2},              // overlong form of '/'
      {"\xED\xA0\x80", 3},          // a surrogate
      {"\xF4\x90\x80\x80", 4},      // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", 4},  // no lead byte at all, with what follows it
      {"\xFF", 1},
  };
  for (const Case& c : cases) {
    size_t at = 0;
    EXPECT_EQ(std::nullopt, DecodeUtf8(c.bytes, at)) << c.bytes;
    EXPECT_EQ(c.skipped, at) << c.bytes;
  }
}

TEST(Utf8Test, LengthAndPrefixCountCharactersNotBytes) {
  const std::string text = "añ⠁b";  // 1, 2, 3 and 1 bytes
  EXPECT_EQ(4u, Utf8Length(text));
  EXPECT_EQ(0u, Utf8PrefixBytes(text, 0));
  EXPECT_EQ(3u, Utf8PrefixBytes(text, 2));
  EXPECT_EQ(6u, Utf8PrefixBytes(text, 3));
  EXPECT_EQ(text.size(), Utf8PrefixBytes(text, 4));
  EXPECT_EQ(text.size(), Utf8PrefixBytes(text, 40));
  EXPECT_EQ(0u, Utf8Length(""));
}

}  // namespace
}  // namespace korumba
