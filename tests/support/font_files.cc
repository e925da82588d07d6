#include "tests/support/font_files.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

#include "fonts/font_files.h"

namespace korumba {

std::string DejaVuSansFile(bool bold) {
  const Result<std::string> path =
      FindFontFile(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", FontFolders());
  if (!path) return "";
  std::ifstream stream(*path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

namespace {

uint32_t Number(std::string_view bytes, size_t at, size_t size) {
  uint32_t number = 0;
  for (size_t i = 0; i < size; ++i) number = number << 8 | static_cast<uint8_t>(bytes.at(at + i));
  return number;
}

void Put(std::string& bytes, size_t at, size_t size, uint32_t number) {
  for (size_t i = size; i-- > 0; number >>= 8) bytes.at(at + i) = static_cast<char>(number & 0xFF);
}

// Where the table of tag begins in a font file, and how long it is; 0 and 0 when it has none.
std::pair<size_t, size_t> TableOf(std::string_view file, std::string_view tag) {
  for (uint32_t i = 0; i < Number(file, 4, 2); ++i) {
    const size_t record = 12 + 16 * size_t{i};
    if (file.substr(record, 4) == tag) {
      return {Number(file, record + 8, 4), Number(file, record + 12, 4)};
    }
  }
  return {0, 0};
}

// The start of glyph in glyf, as its loca entry says, and where that entry is.
struct GlyphPlace {
  size_t entryAt;
  size_t entrySize;
  size_t dataAt;
};

GlyphPlace PlaceOf(std::string_view file, unsigned glyph) {
  const bool longOffsets = Number(file, TableOf(file, "head").first + 50, 2) == 1;
  const size_t entrySize = longOffsets ? 4 : 2;
  const size_t entryAt = TableOf(file, "loca").first + entrySize * glyph;
  const size_t offset = Number(file, entryAt, entrySize) * (longOffsets ? 1 : 2);
  return {entryAt, entrySize, TableOf(file, "glyf").first + offset};
}

}  // namespace

std::vector<BrokenFont> BrokenDejaVuSansFiles() {
  const std::string font = DejaVuSansFile(false);
  if (font.empty()) return {};
  const FreeTypeFace face(font);
  const unsigned zero = face.GlyphsOf(U"0")[0];
  const unsigned degree = face.GlyphsOf(U"\u00b0")[0];
  const GlyphPlace zeroPlace = PlaceOf(font, zero);
  std::vector<BrokenFont> broken(6, {"", font, ""});
  broken[0].name = "OpenType with CFF outlines";
  broken[0].file.replace(0, 4, "OTTO");
  broken[0].reason = "es OpenType con contornos CFF, no TrueType";
  broken[1].name = "a collection";
  broken[1].file = std::string("ttcf\0\1\0\0\0\0\0\1\0\0\0\x0c", 16) + font;
  broken[1].reason = "es una colección de letras, no una sola";
  // The entry after the glyph's is its end.
  const size_t zeroEnd = zeroPlace.entryAt + zeroPlace.entrySize;
  broken[2].name = "a loca that leaves 0 empty";
  Put(broken[2].file, zeroEnd, zeroPlace.entrySize,
      Number(font, zeroPlace.entryAt, zeroPlace.entrySize));
  broken[2].reason = "el glifo de \u00ab0\u00bb está vacío";
  broken[3].name = "a loca that puts 0 beyond glyf";
  Put(broken[3].file, zeroEnd, zeroPlace.entrySize, 0xFFFFFFF0u >> (8 * (4 - zeroPlace.entrySize)));
  broken[3].reason = "el glifo de \u00ab0\u00bb está vacío";
  // The first contour of 0 ends past the last.
  broken[4].name = "corrupt contours of 0";
  Put(broken[4].file, zeroPlace.dataAt + 10, 2, 0xFFFE);
  broken[4].reason = "el contorno de \u00ab0\u00bb está dañado";
  broken[5].name = "the glyphs from the degree sign on cut off";
  Put(broken[5].file, TableOf(font, "maxp").first + 4, 2, degree);
  broken[5].reason = "no tiene el carácter \u00ab\u00b0\u00bb";
  return broken;
}

FreeTypeFace::FreeTypeFace(std::string_view file) {
  if (FT_Init_FreeType(&library_) != 0) return;
  if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(file.data()),
                         static_cast<FT_Long>(file.size()), 0, &face_) != 0) {
    face_ = nullptr;
  }
}

FreeTypeFace::~FreeTypeFace() {
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

std::vector<unsigned> FreeTypeFace::GlyphsOf(std::u32string_view text) const {
  std::vector<unsigned> glyphs;
  for (char32_t code : text) glyphs.push_back(FT_Get_Char_Index(face_, code));
  return glyphs;
}

}  // namespace korumba
