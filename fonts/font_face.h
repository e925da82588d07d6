// A face of the font that the labelled charts are written in, as the writers need it: its
// metrics, its glyphs with their unhinted advances and their outlines in font units, and the font
// file for the PDF's embedded subsets; and the placing of a line of text's glyphs, which the
// label placer's measures and every writer share. The faces themselves are found and loaded in
// font_files.h.
#ifndef KORUMBA_FONTS_FONT_FACE_H_
#define KORUMBA_FONTS_FONT_FACE_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/bezier_path.h"

namespace korumba {

// A point of a glyph's outline in the font's units, y growing upward from the baseline.
struct FontUnitPoint {
  double x;
  double y;
};

// A glyph's outline in font units.
using GlyphOutline = BezierPath<FontUnitPoint>;

// One face as its file holds it.
class FontFace {
 public:
  virtual ~FontFace() = default;
  // The glyph of a Unicode code point through the face's character map; 0 (.notdef) when the
  // face has none.
  virtual unsigned GlyphOf(char32_t code) const = 0;
  // The advance of glyph in ems, unhinted: its advance width in font units over UnitsPerEm.
  virtual double AdvanceOf(unsigned glyph) const = 0;
  // The outline of glyph in font units, y growing upward from the baseline, its quadratic
  // segments raised to cubic ones.
  virtual const GlyphOutline& OutlineOf(unsigned glyph) const = 0;
  virtual unsigned UnitsPerEm() const = 0;
  // The face's ascent above the baseline and descent below it (positive), in ems.
  virtual double Ascent() const = 0;
  virtual double Descent() const = 0;
  // The box round every glyph of the face, in font units: its least x and y, its greatest x
  // and y, y growing upward.
  virtual std::array<int, 4> BoundingBox() const = 0;
  // The font file, whole, as read; it lives as long as the face.
  virtual std::string_view FileBytes() const = 0;
  // The face's PostScript name: "DejaVuSans", "DejaVuSans-Bold".
  virtual std::string PostScriptName() const = 0;
};

// The two faces a chart is written in.
struct FontFaces {
  const FontFace& regular;
  const FontFace& bold;
  const FontFace& Face(bool isBold) const { return isBold ? bold : regular; }
};

// A glyph of a line of text, where its origin stands along the baseline, and the character it
// shows.
struct PlacedGlyph {
  unsigned glyph;
  double x;
  char32_t code;
};

// Returns the glyphs of text (UTF-8) in face at size points from x on the baseline, each
// advanced by the unhinted advance of the one before, without kerning; a malformed sequence is
// the glyph of U+FFFD.
std::vector<PlacedGlyph> LayOutGlyphs(const FontFace& face, std::string_view text, double size,
                                      double x);

// Returns the advance of the whole of text in face at size points: how far past origin
// LayOutGlyphs would place a glyph after its last one.
double TextAdvance(const FontFace& face, std::string_view text, double size);

}  // namespace korumba

#endif  // KORUMBA_FONTS_FONT_FACE_H_
