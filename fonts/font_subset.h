// A TrueType font cut down to the glyphs a document uses, for embedding in a PDF. The PDF maps
// its codes to the subset's glyphs by Identity, so the subset needs no character map; it keeps
// the original's hinting programs, so that viewers can hint it as they hint the whole font.
#ifndef KORUMBA_FONTS_FONT_SUBSET_H_
#define KORUMBA_FONTS_FONT_SUBSET_H_

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace korumba {

struct FontSubset {
  // A TrueType font file of the subset's glyphs only: its tables head, hhea, maxp, loca, glyf,
  // hmtx and post (format 3, without glyph names), and the original's cvt, fpgm and prep when it
  // has them.
  std::string file;
  // The original glyph of each glyph of the subset; glyphs[0] is 0, .notdef.
  std::vector<unsigned> glyphs;
};

// Returns the subset of the TrueType font in file (outlines in glyf) that holds .notdef, then
// the wanted glyphs in their order, each once, then the glyphs that the composite glyphs among
// them are built from, recursively. Each glyph keeps its outline, instructions, advance and left
// side bearing; composite glyphs name their parts by the subset's numbers. The same bytes in give
// the same bytes out. Fails with one line in Spanish, which does not name the file, when file is
// not such a font, is damaged where the subset reads it, or has no glyph as high as one wanted.
Result<FontSubset> SubsetTrueTypeFont(std::string_view file, const std::vector<unsigned>& wanted);

}  // namespace korumba

#endif  // KORUMBA_FONTS_FONT_SUBSET_H_
