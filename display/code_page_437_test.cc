/*
 * Checks the two conversions against each other and against fixed tables. Program texts and the
 * codes 1 to 255 must survive a trip through both functions, while chosen letters and glyphs pin
 * the codes themselves, since two tables wrong in the same way would still agree with each other.
 */
#include "display/code_page_437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korumba {
namespace {

// Code page 437 text back to UTF-8, character by character.
std::string Utf8Of(std::string_view codePage437) {
  std::string text;
  for (char c : codePage437) text += CodePage437ToUtf8(static_cast<std::uint8_t>(c));
  return text;
}

TEST(CodePage437Test, TheProgramsTextsGoThereAndBack) {
  const std::string_view texts[] = {
      "gráfico",
      "N°",
      "ortográfica",
      "proyección",
      "Desea realizar otro gráfico S/N: ",
      "Latitud no válida: escriba un número entre -90 y 90 (Ej: 34.5)",
  };
  for (std::string_view text : texts) {
    const std::string converted = ToCodePage437(text);
    // None of the texts has a '?' of its own, so one here means a character was replaced.
    EXPECT_EQ(converted.find('?'), std::string::npos) << text;
    EXPECT_EQ(text, Utf8Of(converted));
  }
}

TEST(CodePage437Test, SpanishLettersHaveTheirPcCodes) {
  EXPECT_EQ("\xA0\x82\xA1\xA2\xA3\xA4\xA5", ToCodePage437("áéíóúñÑ"));
  EXPECT_EQ("N\xF8", ToCodePage437("N°"));
  EXPECT_EQ("\xA8\xAD", ToCodePage437("¿¡"));
}

TEST(CodePage437Test, EveryCodeHasItsOwnGlyphAndComesBack) {
  std::set<std::string_view> glyphs;
  // Code 0 is left out: it shows as a blank, which converts back to 32.
  for (int c = 1; c < 256; ++c) {
    const std::string_view glyph = CodePage437ToUtf8(static_cast<std::uint8_t>(c));
    EXPECT_EQ(std::string(1, static_cast<char>(c)), ToCodePage437(glyph)) << c;
    glyphs.insert(glyph);
  }
  // The set drops duplicates, so two codes sharing a glyph would leave fewer than 255.
  EXPECT_EQ(255u, glyphs.size());
  EXPECT_EQ(" ", CodePage437ToUtf8(0));
}

TEST(CodePage437Test, ControlCodesAndTheUpperHalfShowThePcGlyphs) {
  struct Case {
    std::uint8_t code;
    std::string_view glyph;
  };
  const Case cases[] = {
      {0x01, "☺"}, {0x03, "♥"}, {0x0A, "◙"}, {0x1F, "▼"}, {0x7F, "⌂"},      {0x80, "Ç"},
      {0x9E, "₧"}, {0xB0, "░"}, {0xC4, "─"}, {0xDB, "█"}, {0xE1, "ß"},      {0xE3, "π"},
      {0xEE, "ε"}, {0xF8, "°"}, {0xFA, "·"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  // int makes a failure print the code as a number, not as a character.
  for (const Case& c : cases) EXPECT_EQ(c.glyph, CodePage437ToUtf8(c.code)) << int{c.code};
}

TEST(CodePage437Test, AsciiIsItself) {
  std::string ascii;
  for (int c = 0; c < 128; ++c) ascii += static_cast<char>(c);
  // Control characters keep their codes too: both U+000A and its glyph "◙" convert to 0x0A.
  EXPECT_EQ(ascii, ToCodePage437(ascii));
}

TEST(CodePage437Test, WhatTheCodePageLacksOrBrokenUtf8BecomesAQuestionMark) {
  struct Case {
    std::string_view utf8;
    std::string_view codePage437;
  };
  // A sequence cut short yields one '?' however many bytes it had, and the letter that breaks it
  // is kept; stray continuation bytes yield one each.
  const Case cases[] = {
      {"€", "?"},
      {"日本", "??"},
      {"😀", "?"},
      {"a\xC3", "a?"},            // cut short at the end
      {"a\xE2\x82z", "a?z"},      // cut short before a letter
      {"\x80\xBF", "??"},         // continuation bytes on their own
      {"\xC0\xAF", "?"},          // overlong form of '/'
      {"\xED\xA0\x80", "?"},      // a surrogate
      {"\xF4\x90\x80\x80", "?"},  // beyond U+10FFFF
      {"\xFF", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.codePage437, ToCodePage437(c.utf8)) << c.utf8;
}

}  // namespace
}  // namespace korumba
