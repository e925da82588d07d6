#include "fonts/freetype_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/system_error.h"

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
    if (glyphs_.empty()) glyphs_.assign(keptCodes, unknown);
    if (glyphs_[code] == unknown) glyphs_[code] = FT_Get_Char_Index(face_, code);
    return glyphs_[code];
  }

  double AdvanceOf(unsigned glyph) const override {
    if (glyph >= static_cast<unsigned>(face_->num_glyphs)) return 0;
    if (advances_.empty()) advances_.assign(face_->num_glyphs, -1);
    if (advances_[glyph] < 0) {
      FT_Fixed advance = 0;
      if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
      advances_[glyph] = static_cast<double>(advance) / UnitsPerEm();
    }
    return advances_[glyph];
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
  mutable std::vector<unsigned> glyphs_;
  mutable std::vector<double> advances_;
  mutable std::unordered_map<unsigned, GlyphOutline> outlines_;
};

}  // namespace

Result<std::unique_ptr<FontFace>> OpenFreeTypeFace(std::string_view bytes,
                                                   const std::string& fileName) {
  auto face = std::make_unique<FreeTypeFontFace>(bytes);
  if (!face->Open()) return Failure{UnknownFontMessage(fileName)};
  return std::unique_ptr<FontFace>(std::move(face));
}

}  // namespace korumba
