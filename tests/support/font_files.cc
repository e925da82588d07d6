/*
 * Reads the font's bytes and looks up glyphs through FreeType. A FreeTypeFace owns its library and
 * face; a constructor step that fails leaves null instead of throwing, so callers check face()
 * first.
 */
#include "tests/support/font_files.h"

#include <fstream>
#include <iterator>

#include "fonts/font_files.h"

namespace korumba {

std::string DejaVuSansFile(bool bold) {
  const Result<std::string> path =
      FindFontFile(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", FontFolders());
  if (!path) return "";
  std::ifstream stream(*path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

FreeTypeFace::FreeTypeFace(std::string_view file) {
  if (FT_Init_FreeType(&library_) != 0) return;
  if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(file.data()),
                         static_cast<FT_Long>(file.size()), 0, &face_) != 0) {
    face_ = nullptr;
  }
}

FreeTypeFace::~FreeTypeFace() {
  // The face goes first: FT_Done_FreeType also destroys the library's remaining faces, which would
  // leave face_ dangling.
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

std::vector<unsigned> FreeTypeFace::GlyphsOf(std::u32string_view text) const {
  std::vector<unsigned> glyphs;
  for (char32_t code : text) glyphs.push_back(FT_Get_Char_Index(face_, code));
  return glyphs;
}

}  // namespace korumba
