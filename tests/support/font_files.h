// The files of the charts' font as the tests and the benchmarks read them, and its glyphs as
// FreeType finds them: independently of the program's own reading of the font.
#ifndef KORUMBA_TESTS_SUPPORT_FONT_FILES_H_
#define KORUMBA_TESTS_SUPPORT_FONT_FILES_H_

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <string_view>
#include <vector>

namespace korumba {

// The whole file of DejaVu Sans, regular or bold, from where the program finds it
// (FindFontFile in FontFolders); empty when it is not installed or cannot be read.
std::string DejaVuSansFile(bool bold);

// A copy of DejaVu Sans, regular, broken in one way: what it is, its bytes, and the reason that
// the check of the charts' font (CheckChartFont) gives for it.
struct BrokenFont {
  std::string name;
  std::string file;
  std::string reason;
};

// DejaVu Sans broken in each way that the check of a font file must catch: taken for OpenType
// with CFF outlines or for a collection, its "0" left empty or put beyond glyf by its loca entry,
// the contours of "0" corrupt, the glyphs of "°" and those after it cut off. Empty when the font
// is not installed.
std::vector<BrokenFont> BrokenDejaVuSansFiles();

// A font file loaded by FreeType from memory, which it does not copy: file must outlive it.
class FreeTypeFace {
 public:
  // Loads file; face() is null when FreeType refuses it.
  explicit FreeTypeFace(std::string_view file);
  ~FreeTypeFace();
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  FT_Face face() const { return face_; }
  // The glyph of each character of text through the font's character map (0 where it has none).
  std::vector<unsigned> GlyphsOf(std::u32string_view text) const;

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_FONT_FILES_H_
