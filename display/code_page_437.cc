#include "display/code_page_437.h"

#include <array>
#include <unordered_map>

namespace korumba {

namespace {

// The glyphs the PC shows for the control codes 0 to 31 (0 shows nothing at all).
constexpr std::u32string_view controlGlyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
// Characters 128 to 255; the last one is the no-break space.
constexpr std::u32string_view upperHalf =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(controlGlyphs.size() == 32 && upperHalf.size() == 128);

constexpr char32_t house = U'⌂';  // character 127

char32_t Glyph(int character) {
  if (character < 32) return controlGlyphs[character];
  if (character < 127) return static_cast<char32_t>(character);
  if (character == 127) return house;
  return upperHalf[character - 128];
}

std::string EncodeUtf8(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  if (c < 0x800) {
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  // Every glyph of the code page lies in the Basic Multilingual Plane.
  return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
}

const std::array<std::string, 256>& Utf8Glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table;
    for (int c = 0; c < 256; ++c) table[c] = EncodeUtf8(Glyph(c));
    return table;
  }();
  return glyphs;
}

// Unicode to code page 437. ASCII, control codes included, maps to itself, so that the glyphs
// of 1 to 31 and 127 are a second way to write those codes.
const std::unordered_map<char32_t, std::uint8_t>& CodePage437Of() {
  static const std::unordered_map<char32_t, std::uint8_t> map = [] {
    std::unordered_map<char32_t, std::uint8_t> table;
    for (int c = 1; c < 256; ++c) table.emplace(Glyph(c), static_cast<std::uint8_t>(c));
    for (char32_t c = 0; c < 128; ++c) table[c] = static_cast<std::uint8_t>(c);
    return table;
  }();
  return map;
}

constexpr char32_t malformed = 0xFFFFFFFF;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the UTF-8 sequence at text[at], advancing at past it. A malformed sequence (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate, a value beyond
// U+10FFFF) gives malformed and is skipped as a whole.
char32_t DecodeUtf8(std::string_view text, size_t& at) {
  const unsigned char lead = text[at++];
  if (lead < 0x80) return lead;
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  char32_t c = lead & (0x7F >> length);
  int taken = 1;
  while (taken < length && at < text.size() && IsContinuation(text[at])) {
    c = (c << 6) | (text[at++] & 0x3F);
    ++taken;
  }
  constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool valid = length > 1 && lead < 0xF8 && taken == length && c >= smallest[length] &&
                     c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
  return valid ? c : malformed;
}

}  // namespace

std::string ToCodePage437(std::string_view utf8) {
  const auto& codes = CodePage437Of();
  std::string result;
  for (size_t at = 0; at < utf8.size();) {
    const auto code = codes.find(DecodeUtf8(utf8, at));
    result += code == codes.end() ? '?' : static_cast<char>(code->second);
  }
  return result;
}

std::string_view CodePage437ToUtf8(std::uint8_t character) { return Utf8Glyphs()[character]; }

}  // namespace korumba
