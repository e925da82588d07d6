/*
 * Decodes UTF-8 text in one shared loop, so that placing a line and measuring it go through the
 * same glyphs and advances.
 */
#include "fonts/font_face.h"

#include "base/utf8.h"

namespace korumba {
namespace {

// Calls visit with the glyph of each character of text in face and the character.
template <typename Visit>
void ForEachGlyph(const FontFace& face, std::string_view text, Visit visit) {
  size_t at = 0;
  while (at < text.size()) {
    // Only this call moves at, so it must step forward on a malformed sequence too, or the loop
    // would not end.
    const char32_t code = DecodeUtf8(text, at).value_or(replacementCharacter);
    visit(face.GlyphOf(code), code);
  }
}

}  // namespace

std::vector<PlacedGlyph> LayOutGlyphs(const FontFace& face, std::string_view text, double size,
                                      double x) {
  std::vector<PlacedGlyph> glyphs;
  ForEachGlyph(face, text, [&](unsigned glyph, char32_t code) {
    glyphs.push_back({glyph, x, code});
    // Added after the glyph is placed: from x = 100 at size 10, advances of 0.5 em give 100, 105,
    // 110.
    x += face.AdvanceOf(glyph) * size;
  });
  return glyphs;
}

double TextAdvance(const FontFace& face, std::string_view text, double size) {
  double advance = 0;
  ForEachGlyph(face, text,
               [&](unsigned glyph, char32_t) { advance += face.AdvanceOf(glyph) * size; });
  return advance;
}

}  // namespace korumba
