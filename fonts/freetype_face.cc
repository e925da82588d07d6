#include "fonts/freetype_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/system_error.h"
#include "base/utf8.h"

namespace korumba {
namespace {

std::string UnknownFontMessage(const std::string& fileName) {
  return SystemErrorMessage("leer la letra", fileName, "FreeType no la reconoce");
}

// The library of the faces, null when FreeType cannot start. Never freed, so that a face may
// outlive any static object.
FT_Library SharedLibrary() {
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

// An outline being decomposed: the path so far, its current point, and whether a contour is open.
struct OutlineBuilder {
  GlyphOutline path;
  FontUnitPoint current{0, 0};
  bool open = false;
};

FontUnitPoint PointOf(const FT_Vector* vector) {
  return {static_cast<double>(vector->x), static_cast<double>(vector->y)};
}

OutlineBuilder& BuilderOf(void* user) { return *static_cast<OutlineBuilder*>(user); }

int MoveTo(const FT_Vector* to, void* user) {
  OutlineBuilder& builder = BuilderOf(user);
  if (builder.open) builder.path.Close();
  builder.current = PointOf(to);
  builder.path.MoveTo(builder.current);
  builder.open = true;
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  OutlineBuilder& builder = BuilderOf(user);
  builder.current = PointOf(to);
  builder.path.LineTo(builder.current);
  return 0;
}

// The cubic segment that is the quadratic one from the current point through control to to.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  OutlineBuilder& builder = BuilderOf(user);
  const FontUnitPoint from = builder.current;
  const FontUnitPoint through = PointOf(control);
  const FontUnitPoint end = PointOf(to);
  constexpr double twoThirds = 2.0 / 3.0;
  builder.path.CurveTo(
      {from.x + twoThirds * (through.x - from.x), from.y + twoThirds * (through.y - from.y)},
      {end.x + twoThirds * (through.x - end.x), end.y + twoThirds * (through.y - end.y)}, end);
  builder.current = end;
  return 0;
}

int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
  OutlineBuilder& builder = BuilderOf(user);
  builder.current = PointOf(to);
  builder.path.CurveTo(PointOf(first), PointOf(second), builder.current);
  return 0;
}

// The outline of the glyph loaded in face's slot, each contour closed; empty when the glyph is no
// outline or FreeType cannot decompose it.
GlyphOutline DecomposeLoadedGlyph(FT_Face face) {
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return {};
  static constexpr FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  OutlineBuilder builder;
  if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder) != 0) return {};
  if (builder.open) builder.path.Close();
  return std::move(builder.path);
}

// Values by number, below a size given, each the one given for unknown until it is set: kept in
// blocks made as they are first touched, for the labels' few characters and glyphs are of a font's
// thousands, and a table of them all would be faulted in whole, a page at a time, for each export.
template <typename Value>
class SparseTable {
 public:
  SparseTable(size_t size, Value unknown)
      : unknown_(unknown), blocks_((size + blockSize - 1) / blockSize) {}

  // The value at index, which is below the size.
  Value& operator[](size_t index) {
    std::unique_ptr<Block>& block = blocks_[index / blockSize];
    if (!block) {
      block = std::make_unique<Block>();
      block->fill(unknown_);
    }
    return (*block)[index % blockSize];
  }

 private:
  static constexpr size_t blockSize = 256;
  using Block = std::array<Value, blockSize>;
  Value unknown_;
  std::vector<std::unique_ptr<Block>> blocks_;
};

// A face read by FreeType from the bytes of its file, which outlive it.
class FreeTypeFontFace final : public FontFace {
 public:
  explicit FreeTypeFontFace(std::string_view bytes) : bytes_(bytes) {}
  ~FreeTypeFontFace() override {
    if (!face_) return;
    FT_Done_Face(face_);
  }
  FreeTypeFontFace(const FreeTypeFontFace&) = delete;
  FreeTypeFontFace& operator=(const FreeTypeFontFace&) = delete;

  // Has FreeType read the bytes; returns whether they are a scalable face.
  bool Open() {
    const FT_Library library = SharedLibrary();
    if (!library || FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                                       static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0) {
      face_ = nullptr;
      return false;
    }
    return FT_IS_SCALABLE(face_) && face_->units_per_EM > 0;
  }

  // The glyphs of the characters below keptCodes and the advances of every glyph are looked up
  // once and kept: the labels are measured again and again for every place they are offered.
  unsigned GlyphOf(char32_t code) const override {
    if (code >= keptCodes) return FT_Get_Char_Index(face_, code);
    unsigned& glyph = glyphs_[code];
    if (glyph == unknown) glyph = FT_Get_Char_Index(face_, code);
    return glyph;
  }

  double AdvanceOf(unsigned glyph) const override {
    if (glyph >= static_cast<unsigned>(face_->num_glyphs)) return 0;
    if (!advances_) advances_.emplace(face_->num_glyphs, -1);
    double& kept = (*advances_)[glyph];
    if (kept < 0) {
      FT_Fixed advance = 0;
      if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
      kept = static_cast<double>(advance) / UnitsPerEm();
    }
    return kept;
  }

  // The outline is decomposed on first use and kept: a node of the map stays where it is while
  // others are added, so the reference handed out stays valid.
  const GlyphOutline& OutlineOf(unsigned glyph) const override {
    if (const auto found = outlines_.find(glyph); found != outlines_.end()) return found->second;
    GlyphOutline outline;
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ==
        0) {
      outline = DecomposeLoadedGlyph(face_);
    }
    return outlines_.emplace(glyph, std::move(outline)).first->second;
  }

  unsigned UnitsPerEm() const override { return face_->units_per_EM; }
  double Ascent() const override { return static_cast<double>(face_->ascender) / UnitsPerEm(); }
  double Descent() const override { return -static_cast<double>(face_->descender) / UnitsPerEm(); }
  std::array<int, 4> BoundingBox() const override {
    const FT_BBox& box = face_->bbox;
    return {static_cast<int>(box.xMin), static_cast<int>(box.yMin), static_cast<int>(box.xMax),
            static_cast<int>(box.yMax)};
  }
  std::string_view FileBytes() const override { return bytes_; }

  std::string PostScriptName() const override {
    const char* name = FT_Get_Postscript_Name(face_);
    return name ? name : "";
  }

 private:
  // Latin, Greek, Cyrillic and the punctuation and symbols up to U+2FFF.
  static constexpr char32_t keptCodes = 0x3000;
  static constexpr unsigned unknown = ~0u;

  const std::string_view bytes_;
  FT_Face face_ = nullptr;
  mutable SparseTable<unsigned> glyphs_{keptCodes, unknown};
  mutable std::optional<SparseTable<double>> advances_;  // once the face is open
  mutable std::unordered_map<unsigned, GlyphOutline> outlines_;
};

// A face of FreeType's opened for a check and closed after it; null when FreeType cannot read
// the bytes.
class CheckedFace {
 public:
  explicit CheckedFace(std::string_view bytes) {
    const FT_Library library = SharedLibrary();
    if (!library || FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                       static_cast<FT_Long>(bytes.size()), 0, &face_) != 0) {
      face_ = nullptr;
    }
  }
  ~CheckedFace() {
    if (face_) FT_Done_Face(face_);
  }
  CheckedFace(const CheckedFace&) = delete;
  CheckedFace& operator=(const CheckedFace&) = delete;

  FT_Face get() const { return face_; }

 private:
  FT_Face face_ = nullptr;
};

// The character of code as a message quotes it: «°».
std::string Quoted(char32_t code) {
  std::string text = "\u00ab";
  AppendUtf8(code, text);
  return text + "\u00bb";
}

Status CheckFamilyAndStyle(FT_Face face, std::string_view family, bool bold) {
  const bool isBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  const bool isItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  if (face->family_name && family == face->family_name && isBold == bold && !isItalic) return {};
  return Failure{std::string("es la letra ") + (face->family_name ? face->family_name : "") + " " +
                 (face->style_name ? face->style_name : "") + ", no " + std::string(family) +
                 (bold ? " Bold" : "")};
}

Status CheckGlyphs(FT_Face face, std::u32string_view characters, std::vector<unsigned>& glyphs) {
  for (const char32_t code : characters) {
    const unsigned glyph = FT_Get_Char_Index(face, code);
    if (glyph == 0) return Failure{"no tiene el carácter " + Quoted(code)};
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) !=
            0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      return Failure{"el contorno de " + Quoted(code) + " está dañado"};
    }
    if (code != U' ' && face->glyph->outline.n_points == 0) {
      return Failure{"el glifo de " + Quoted(code) + " está vacío"};
    }
    glyphs.push_back(glyph);
  }
  return {};
}

}  // namespace

Status CheckFreeTypeFace(std::string_view bytes, std::string_view family, bool bold,
                         std::u32string_view characters, std::vector<unsigned>& glyphs) {
  const CheckedFace face(bytes);
  if (!face.get() || !FT_IS_SCALABLE(face.get()) || face.get()->units_per_EM == 0) {
    return Failure{"FreeType no la reconoce"};
  }
  if (Status style = CheckFamilyAndStyle(face.get(), family, bold); !style) return style;
  return CheckGlyphs(face.get(), characters, glyphs);
}

Result<std::unique_ptr<FontFace>> OpenFreeTypeFace(std::string_view bytes,
                                                   const std::string& fileName) {
  auto face = std::make_unique<FreeTypeFontFace>(bytes);
  if (!face->Open()) return Failure{UnknownFontMessage(fileName)};
  return std::unique_ptr<FontFace>(std::move(face));
}

}  // namespace korumba
