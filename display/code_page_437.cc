#include "display/code_page_437.h"

#include <array>
#include <optional>
#include <unordered_map>

#include "base/utf8.h"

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

const std::array<std::string, 256>& Utf8Glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> table;
    for (int c = 0; c < 256; ++c) AppendUtf8(Glyph(c), table[c]);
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

}  // namespace

std::string ToCodePage437(std::string_view utf8) {
  const auto& codes = CodePage437Of();
  std::string result;
  for (size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = DecodeUtf8(utf8, at);
    const auto code = c ? codes.find(*c) : codes.end();
    result += code == codes.end() ? '?' : static_cast<char>(code->second);
  }
  return result;
}

std::string_view CodePage437ToUtf8(std::uint8_t character) { return Utf8Glyphs()[character]; }

}  // namespace korumba
