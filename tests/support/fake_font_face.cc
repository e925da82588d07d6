#include "tests/support/fake_font_face.h"

namespace korumba {
namespace {

// 0 is .notdef, 1 the space, 2 to 95 "!" to "~", then "°", "·" and U+FFFD.
constexpr unsigned firstAsciiGlyph = 2;
constexpr unsigned degreeGlyph = 96;
constexpr unsigned middleDotGlyph = 97;
constexpr unsigned replacementGlyph = 98;

}  // namespace

FakeFontFace::FakeFontFace(bool bold) : bold_(bold), outlines_(replacementGlyph + 1) {
  for (unsigned glyph = 0; glyph < outlines_.size(); ++glyph) {
    if (glyph == fakeSpaceGlyph) continue;
    // Half units, as an outline's quadratic segments raised to cubic ones often have.
    const double left = 100.5;
    const double right = AdvanceOf(glyph) * UnitsPerEm() - 100;
    const double top = 1400 + glyph + (bold ? 0.5 : 0);
    GlyphOutline& outline = outlines_[glyph];
    // Clockwise, against the circle: the circle is a hole by either fill rule.
    outline.MoveTo({left, 0});
    outline.LineTo({left, top});
    outline.LineTo({right, top});
    outline.LineTo({right, 0});
    outline.Close();
    AddCircle(outline, {(left + right) / 2, top / 2}, (right - left) / 4);
  }
}

unsigned FakeFontFace::GlyphOf(char32_t code) const {
  if (code == U' ') return fakeSpaceGlyph;
  if (code > U' ' && code <= U'~') return firstAsciiGlyph + (code - U'!');
  if (code == U'°') return degreeGlyph;
  if (code == U'·') return middleDotGlyph;
  if (code == 0xFFFD) return replacementGlyph;
  return 0;
}

double FakeFontFace::AdvanceOf(unsigned glyph) const {
  return 0.45 + 0.05 * (glyph % 5) + (bold_ ? 0.08 : 0);
}

}  // namespace korumba
