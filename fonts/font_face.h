// A face of the font that the labelled charts are written in, as the writers need it: its
// glyphs, their unhinted advances and outlines, and the font file for the PDF's embedded subsets;
// and the placing of a line of text's glyphs, which the label placer's measures and every writer
// share. The faces themselves are loaded in print_fonts.h.
#ifndef KORUMBA_FONTS_FONT_FACE_H_
#define KORUMBA_FONTS_FONT_FACE_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "page/page_drawing.h"

namespace korumba {

// One face as its file holds it. Implementations are safe to use from several threads at once.
class PrintFace {
 public:
  virtual ~PrintFace() = default;
  // The glyph of a Unicode code point through the face's character map; 0 (.notdef) when the
  // face has none.
  virtual unsigned GlyphOf(char32_t code) const = 0;
  // The advance of glyph in ems, unhinted: its advance width in font units over UnitsPerEm.
  virtual double AdvanceOf(unsigned glyph) const = 0;
  // The outline of glyph in font units, y growing upward from the baseline, its quadratic
  // segments raised to cubic ones.
  virtual const VectorPath& OutlineOf(unsigned glyph) const = 0;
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
struct PrintFaces {
  const PrintFace& regular;
  const PrintFace& bold;
  const PrintFace& Of(bool isBold) const { return isBold ? bold : regular; }
};

// A glyph of a line of text, where its origin stands, and the character it shows.
struct PlacedGlyph {
  unsigned glyph;
  PagePoint origin;
  char32_t code;
};

// Returns the glyphs of text (UTF-8) in face at size points from origin on the baseline, each
// advanced by the unhinted advance of the one before, without kerning; a malformed sequence is
// the glyph of U+FFFD.
std::vector<PlacedGlyph> LayOutGlyphs(const PrintFace& face, std::string_view text, double size,
                                      PagePoint origin);

// Returns the advance of the whole of text in face at size points: how far past origin
// LayOutGlyphs would place a glyph after its last one.
double TextAdvance(const PrintFace& face, std::string_view text, double size);

}  // namespace korumba

#endif  // KORUMBA_FONTS_FONT_FACE_H_
