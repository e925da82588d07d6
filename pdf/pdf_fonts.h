// A face of the charts' font as a PDF embeds it: the glyphs that the page shows, cut down to a
// TrueType subset (font_subset.h) and described by the dictionaries of a Type 0 font with
// Identity encoding, its widths and a map back to Unicode.
#ifndef KORUMBA_PDF_PDF_FONTS_H_
#define KORUMBA_PDF_PDF_FONTS_H_

#include <unordered_map>
#include <vector>

#include "fonts/font_face.h"
#include "pdf/pdf_file.h"

namespace korumba {

// The glyphs of one face that the page shows, with the character each first showed; then, once
// the face is cut down, the subset's number of each.
struct PdfFaceGlyphs {
  std::vector<unsigned> glyphs;
  std::vector<char32_t> codes;
  std::unordered_map<unsigned, unsigned> subsetNumber;

  // Adds glyph, which code shows, unless it is there already.
  void Add(unsigned glyph, char32_t code) {
    if (subsetNumber.emplace(glyph, 0).second) {
      glyphs.push_back(glyph);
      codes.push_back(code);
    }
  }

  // Puts the glyphs in the order of their numbers: pages that show the same glyphs in another
  // order (the charts of two latitudes) embed the same subset, which is then cut only once.
  void SortByNumber();
};

// The glyphs of each face that a page shows.
struct PdfPageGlyphs {
  PdfFaceGlyphs regular;
  PdfFaceGlyphs bold;
  PdfFaceGlyphs& Face(bool isBold) { return isBold ? bold : regular; }
};

// Writes face's subset of the glyphs used into file, with its dictionaries, numbers each glyph of
// used as the subset does (subsetNumber), and returns the number of the font's object. A subset
// is cut and compressed once per process for each face and set of glyphs. Throws SystemError
// when the face's file cannot be cut down.
int WritePdfFont(PdfFile& file, const FontFace& face, PdfFaceGlyphs& used);

}  // namespace korumba

#endif  // KORUMBA_PDF_PDF_FONTS_H_
