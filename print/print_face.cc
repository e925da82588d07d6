/*
 * Turns UTF-8 text into the glyphs of a face and sums their advances along one line; placing and
 * measuring share the same walk over the text, so both see the same glyphs.
 */
#include "print/print_face.h"

#include <optional>

#include "base/utf8.h"

namespace korumba {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Calls visit with the glyph of each character of text in face.
template <typename Visit>
void ForEachGlyph(const PrintFace& face, std::string_view text, Visit visit) {
  size_t at = 0;
  while (at < text.size()) {
    // Nothing else here moves at, so the loop relies on DecodeUtf8 to advance it, even when no
    // character comes back.
    const std::optional<char32_t> code = DecodeUtf8(text, at);
    visit(face.GlyphOf(code.value_or(replacementCharacter)));
  }
}

}  // namespace

std::vector<PlacedGlyph> LayOutGlyphs(const PrintFace& face, std::string_view text, double size,
                                      PagePoint origin) {
  std::vector<PlacedGlyph> glyphs;
  double x = origin.x;
  ForEachGlyph(face, text, [&](unsigned glyph) {
    // Stored before x grows: from x 20 at size 10, advances of 0.5 put glyphs at 20, 25 and 30.
    glyphs.push_back({glyph, {x, origin.y}});
    x += face.AdvanceOf(glyph) * size;
  });
  return glyphs;
}

double TextAdvance(const PrintFace& face, std::string_view text, double size) {
  double advance = 0;
  ForEachGlyph(face, text, [&](unsigned glyph) { advance += face.AdvanceOf(glyph) * size; });
  return advance;
}

}  // namespace korumba
