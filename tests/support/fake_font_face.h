// A face that stands in for the charts' font in the tests and benchmarks of the writers: a glyph
// for the space (without outline), for each printable ASCII character, for "°", "·" and U+FFFD,
// each outline a box with a round hole, of about the size of a real glyph's.
#ifndef KORUMBA_TESTS_SUPPORT_FAKE_FONT_FACE_H_
#define KORUMBA_TESTS_SUPPORT_FAKE_FONT_FACE_H_

#include <string>
#include <string_view>
#include <vector>

#include "fonts/font_face.h"

namespace korumba {

class FakeFontFace : public FontFace {
 public:
  // The bold face's glyphs are wider and their outlines other than the regular face's.
  explicit FakeFontFace(bool bold);

  unsigned GlyphOf(char32_t code) const override;
  double AdvanceOf(unsigned glyph) const override;
  const GlyphOutline& OutlineOf(unsigned glyph) const override { return outlines_.at(glyph); }
  unsigned UnitsPerEm() const override { return 2048; }
  double Ascent() const override { return 0.928; }
  double Descent() const override { return 0.236; }
  std::array<int, 4> BoundingBox() const override { return {0, -500, 1000, 2000}; }
  std::string_view FileBytes() const override { return {}; }
  std::string PostScriptName() const override { return bold_ ? "Fake-Bold" : "Fake"; }

 private:
  bool bold_;
  std::vector<GlyphOutline> outlines_;
};

// The glyph FakeFontFace gives the space.
constexpr unsigned fakeSpaceGlyph = 1;

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_FAKE_FONT_FACE_H_
