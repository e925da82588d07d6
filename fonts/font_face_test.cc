/*
 * Checks LayOutGlyphs and TextAdvance with a made-up face whose widths can be summed by hand. Each
 * test passes UTF-8 text and a size, then compares glyph numbers, characters or positions with
 * worked values. The face needs no font file, so the results do not depend on what is installed.
 */
#include "fonts/font_face.h"

#include <gtest/gtest.h>

#include <map>

namespace korumba {
namespace {

// A face of three glyphs: 'a' (1) half an em wide, 'b' (2) a quarter, U+FFFD (3) one em;
// everything else is .notdef (0), a tenth of an em.
class ThreeGlyphFace : public FontFace {
 public:
  unsigned GlyphOf(char32_t code) const override {
    const std::map<char32_t, unsigned> glyphs = {{U'a', 1}, {U'b', 2}, {0xFFFD, 3}};
    const auto found = glyphs.find(code);
    return found == glyphs.end() ? 0 : found->second;
  }
  double AdvanceOf(unsigned glyph) const override {
    const double advances[] = {0.1, 0.5, 0.25, 1};
    // GlyphOf gives no number above 3, so its glyphs stay within these four advances.
    return advances[glyph];
  }
  const GlyphOutline& OutlineOf(unsigned) const override { return outline_; }
  unsigned UnitsPerEm() const override { return 1000; }
  double Ascent() const override { return 0.8; }
  double Descent() const override { return 0.2; }
  std::array<int, 4> BoundingBox() const override { return {0, -200, 1000, 800}; }
  std::string_view FileBytes() const override { return {}; }
  std::string PostScriptName() const override { return "Three"; }

 private:
  GlyphOutline outline_;
};

TEST(LayOutGlyphsTest, AdvancesEachGlyphByTheOneBefore) {
  const ThreeGlyphFace face;
  const std::vector<PlacedGlyph> glyphs = LayOutGlyphs(face, "abxa", 10, 100);
  // At size 10 'a' takes 5, 'b' 2.5 and the missing 'x' 1, which puts the glyphs after the first
  // at 105, 107.5 and 108.5. The last 'a' ends at 113.5, hence the advance of 13.5 below.
  const struct {
    unsigned glyph;
    double x;
  } expected[] = {{1, 100}, {2, 105}, {0, 107.5}, {1, 108.5}};
  ASSERT_EQ(glyphs.size(), std::size(expected));
  for (size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(glyphs[i].glyph, expected[i].glyph) << i;
    EXPECT_DOUBLE_EQ(glyphs[i].x, expected[i].x) << i;
  }
  EXPECT_DOUBLE_EQ(TextAdvance(face, "abxa", 10), 13.5);
}

TEST(LayOutGlyphsTest, MalformedBytesAreTheReplacementGlyph) {
  const ThreeGlyphFace face;
  // The literal is split because a hex escape takes in every hex digit after it, and 'b' is one.
  // \xC3 opens a two-byte character that the end of the text cuts off.
  const std::vector<PlacedGlyph> glyphs = LayOutGlyphs(face,
                                                       "a\xFF"
                                                       "b\xC3",
                                                       10, 0);
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_EQ(glyphs[1].glyph, 3u);
  EXPECT_EQ(glyphs[1].code, U'\xFFFD');
  EXPECT_EQ(glyphs[2].code, U'b');
  EXPECT_EQ(glyphs[3].glyph, 3u);
  // "é" is one character, which this face lacks.
  EXPECT_EQ(LayOutGlyphs(face, "\xC3\xA9", 10, 0).size(), 1u);
  EXPECT_DOUBLE_EQ(TextAdvance(face, "", 10), 0);
}

}  // namespace
}  // namespace korumba
