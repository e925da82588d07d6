#include "print/print_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <array>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/printable.h"
#include "base/system_error.h"
#include "base/utf8.h"
#include "output/file_input.h"
#include "print/font_subset.h"

namespace korumba {
namespace {

constexpr const char* regularFile = "DejaVuSans.ttf";
constexpr const char* boldFile = "DejaVuSans-Bold.ttf";
constexpr std::string_view family = "DejaVu Sans";

constexpr std::string_view package = "instale el paquete fonts-dejavu-core";

std::string MissingFontMessage(const std::string& fileName) {
  return "no se encontró la letra " + fileName + " (DejaVu Sans), que dibuja las cartas con " +
         "rótulos: " + std::string(package);
}

// When every file of fileName that was found has been passed over.
std::string NoSoundFontMessage(const std::string& fileName, const std::vector<std::string>& tried) {
  if (tried.empty()) return MissingFontMessage(fileName);
  std::string files;
  for (size_t i = 0; i < tried.size(); ++i) {
    if (i > 0) files += i + 1 == tried.size() ? " y " : ", ";
    files += Printable(tried[i]);
  }
  return "ninguna letra " + fileName + " (DejaVu Sans) sirve para las cartas con rótulos (" +
         (tried.size() == 1 ? "se probó " : "se probaron ") + files + "): " + std::string(package);
}

std::string PassedOverMessage(const std::string& path, const std::string& reason) {
  return "se pasa por alto la letra " + Printable(path) + ": " + reason;
}

std::string UnknownFontMessage(const std::string& fileName) {
  return SystemErrorMessage("leer la letra", fileName, "FreeType no la reconoce");
}

// The library of the faces and the one lock of every FreeType call on them: a face is not safe to
// use from two threads at once, and the opening and closing of a face change the library. Never
// freed, so that a face may outlive any static object.
struct FreeType {
  std::mutex mutex;
  FT_Library library = nullptr;
};

FreeType& SharedFreeType() {
  static FreeType* const freeType = [] {
    auto* made = new FreeType;
    if (FT_Init_FreeType(&made->library) != 0) made->library = nullptr;
    return made;
  }();
  return *freeType;
}

// An outline being decomposed: the path so far, its current point, and whether a contour is open.
struct OutlineBuilder {
  VectorPath path;
  PagePoint current{0, 0};
  bool open = false;
};

PagePoint PointOf(const FT_Vector* vector) {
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
  const PagePoint from = builder.current;
  const PagePoint through = PointOf(control);
  const PagePoint end = PointOf(to);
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
VectorPath DecomposeLoadedGlyph(FT_Face face) {
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return {};
  static constexpr FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  OutlineBuilder builder;
  if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &builder) != 0) return {};
  if (builder.open) builder.path.Close();
  return std::move(builder.path);
}

// A face read by FreeType from the bytes of its file, which outlive it.
class FreeTypePrintFace final : public PrintFace {
 public:
  explicit FreeTypePrintFace(std::string_view bytes) : bytes_(bytes) {}
  ~FreeTypePrintFace() override {
    if (!face_) return;
    const std::lock_guard lock(SharedFreeType().mutex);
    FT_Done_Face(face_);
  }
  FreeTypePrintFace(const FreeTypePrintFace&) = delete;
  FreeTypePrintFace& operator=(const FreeTypePrintFace&) = delete;

  // Has FreeType read the bytes; returns whether they are a scalable face.
  bool Open() {
    FreeType& freeType = SharedFreeType();
    const std::lock_guard lock(freeType.mutex);
    if (!freeType.library ||
        FT_New_Memory_Face(freeType.library, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0) {
      face_ = nullptr;
      return false;
    }
    return FT_IS_SCALABLE(face_) && face_->units_per_EM > 0;
  }

  // The glyphs of the characters below keptCodes and the advances of every glyph are looked up
  // once and kept: the labels are measured again and again for every place they are offered.
  unsigned GlyphOf(char32_t code) const override {
    const std::lock_guard lock(SharedFreeType().mutex);
    if (code >= keptCodes) return FT_Get_Char_Index(face_, code);
    if (glyphs_.empty()) glyphs_.assign(keptCodes, unknown);
    if (glyphs_[code] == unknown) glyphs_[code] = FT_Get_Char_Index(face_, code);
    return glyphs_[code];
  }

  double AdvanceOf(unsigned glyph) const override {
    const std::lock_guard lock(SharedFreeType().mutex);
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
  const VectorPath& OutlineOf(unsigned glyph) const override {
    const std::lock_guard lock(SharedFreeType().mutex);
    if (const auto found = outlines_.find(glyph); found != outlines_.end()) return found->second;
    VectorPath outline;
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
    const std::lock_guard lock(SharedFreeType().mutex);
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
  mutable std::unordered_map<unsigned, VectorPath> outlines_;
};

// Where fontconfig knows the face of family of that weight, when the file it names is of that
// family: the slow way, for a system whose fonts lie where FontFolders does not look.
std::optional<std::string> FontconfigFile(bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.data()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<std::string> path;
  FcChar8* matchFamily = nullptr;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &matchFamily) == FcResultMatch &&
      family == reinterpret_cast<const char*>(matchFamily) &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    path = reinterpret_cast<const char*>(file);
  }
  if (match) FcPatternDestroy(match);
  return path;
}

// A face of FreeType's opened for a check and closed after it.
class CheckedFace {
 public:
  explicit CheckedFace(std::string_view bytes) {
    FreeType& freeType = SharedFreeType();
    const std::lock_guard lock(freeType.mutex);
    if (!freeType.library ||
        FT_New_Memory_Face(freeType.library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &face_) != 0) {
      face_ = nullptr;
    }
  }
  ~CheckedFace() {
    if (!face_) return;
    const std::lock_guard lock(SharedFreeType().mutex);
    FT_Done_Face(face_);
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

// Whether the file is a single TrueType font, by its first four bytes; the reason when it is not.
Status CheckFileKind(std::string_view bytes) {
  const std::string_view tag = bytes.substr(0, 4);
  if (tag == "OTTO") return Failure{"es OpenType con contornos CFF, no TrueType"};
  if (tag == "ttcf") return Failure{"es una colección de letras, no una sola"};
  if (tag != std::string_view("\0\1\0\0", 4) && tag != "true") {
    return Failure{"no es una letra TrueType"};
  }
  return {};
}

Status CheckFamilyAndStyle(FT_Face face, bool bold) {
  const bool isBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  const bool isItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  if (face->family_name && family == face->family_name && isBold == bold && !isItalic) return {};
  return Failure{std::string("es la letra ") + (face->family_name ? face->family_name : "") + " " +
                 (face->style_name ? face->style_name : "") + ", no " + std::string(family) +
                 (bold ? " Bold" : "")};
}

// Checks that face has a glyph for every character of the charts, with an outline that FreeType
// loads and that is not empty but for the space's; adds each glyph to glyphs.
Status CheckChartGlyphs(FT_Face face, std::vector<unsigned>& glyphs) {
  const std::lock_guard lock(SharedFreeType().mutex);
  for (const char32_t code : ChartCharacters()) {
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

// The paths of fileName to try, in order: those in the font folders, then fontconfig's when it is
// none of them.
class Candidates {
 public:
  Candidates(const std::string& fileName, bool bold)
      : paths_(FindFontFiles(fileName, FontFolders())), bold_(bold) {}

  std::optional<std::string> Next() {
    if (next_ < paths_.size()) return paths_[next_++];
    if (askedFontconfig_) return std::nullopt;
    askedFontconfig_ = true;
    std::optional<std::string> known = FontconfigFile(bold_);
    if (!known || Tried(*known)) return std::nullopt;
    paths_.push_back(*known);
    return paths_[next_++];
  }

 private:
  bool Tried(const std::string& path) const {
    std::error_code error;
    for (const std::string& tried : paths_) {
      if (tried == path || std::filesystem::equivalent(tried, path, error)) return true;
    }
    return false;
  }

  std::vector<std::string> paths_;
  size_t next_ = 0;
  bool bold_;
  bool askedFontconfig_ = false;
};

// The face read from path when its file is sound (CheckChartFont); else why not.
Result<std::unique_ptr<PrintFace>> OpenCheckedFace(const std::string& path, bool bold) {
  const Result<std::string_view> bytes = MapFileForever(path);
  if (!bytes) return Failure{bytes.error()};
  if (const Status sound = CheckChartFont(*bytes, bold); !sound) {
    return Failure{PassedOverMessage(path, sound.error())};
  }
  return OpenFreeTypeFace(*bytes, path);
}

struct LoadedFonts {
  Status status;
  std::array<std::unique_ptr<PrintFace>, 2> faces;  // regular, bold
  std::vector<std::string> passedOver;
};

// The face of the first sound candidate for fileName; a line in passedOver for each one before it.
Result<std::unique_ptr<PrintFace>> LoadFace(const std::string& fileName, bool bold,
                                            std::vector<std::string>& passedOver) {
  Candidates candidates(fileName, bold);
  std::vector<std::string> tried;
  while (const std::optional<std::string> path = candidates.Next()) {
    Result<std::unique_ptr<PrintFace>> face = OpenCheckedFace(*path, bold);
    if (face) return face;
    passedOver.push_back(face.error());
    tried.push_back(*path);
  }
  return Failure{NoSoundFontMessage(fileName, tried)};
}

Status LoadInto(LoadedFonts& fonts) {
  for (bool bold : {false, true}) {
    Result<std::unique_ptr<PrintFace>> face =
        LoadFace(bold ? boldFile : regularFile, bold, fonts.passedOver);
    if (!face) return Failure{face.error()};
    fonts.faces[bold] = std::move(*face);
  }
  return {};
}

// The fonts are never freed, so that no thread still drawing at exit finds them gone.
const LoadedFonts& Fonts() {
  static const LoadedFonts* const fonts = [] {
    auto* loaded = new LoadedFonts;
    loaded->status = LoadInto(*loaded);
    return loaded;
  }();
  return *fonts;
}

const LoadedFonts& LoadedOrThrow() {
  const LoadedFonts& fonts = Fonts();
  if (!fonts.status) throw SystemError(fonts.status.error());
  return fonts;
}

std::string EnvironmentOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

}  // namespace

Status LoadPrintFonts() { return Fonts().status; }

const PrintFace& PrintFontFace(bool bold) { return *LoadedOrThrow().faces[bold]; }

PrintFaces PrintFontFaces() {
  const LoadedFonts& fonts = LoadedOrThrow();
  return {*fonts.faces[0], *fonts.faces[1]};
}

Result<std::unique_ptr<PrintFace>> OpenFreeTypeFace(std::string_view bytes,
                                                    const std::string& fileName) {
  auto face = std::make_unique<FreeTypePrintFace>(bytes);
  if (!face->Open()) return Failure{UnknownFontMessage(fileName)};
  return std::unique_ptr<PrintFace>(std::move(face));
}

std::vector<std::string> FontFolders() {
  const std::string home = EnvironmentOr("HOME", "");
  std::vector<std::string> folders;
  const std::string dataHome =
      EnvironmentOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
  if (!dataHome.empty()) folders.push_back(dataHome + "/fonts");
  if (!home.empty()) folders.push_back(home + "/.fonts");
  const std::string dataFolders = EnvironmentOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  size_t start = 0;
  while (start <= dataFolders.size()) {
    const size_t end = std::min(dataFolders.find(':', start), dataFolders.size());
    if (end > start) folders.push_back(dataFolders.substr(start, end - start) + "/fonts");
    start = end + 1;
  }
  return folders;
}

std::vector<std::string> FindFontFiles(const std::string& fileName,
                                       const std::vector<std::string>& folders) {
  std::vector<std::string> paths;
  for (const std::string& folder : folders) {
    for (const char* under : {"truetype/dejavu", "dejavu", "TTF", "dejavu-sans-fonts", ""}) {
      const std::filesystem::path path = std::filesystem::path(folder) / under / fileName;
      std::error_code error;
      if (std::filesystem::is_regular_file(path, error)) paths.push_back(path.string());
    }
  }
  return paths;
}

Result<std::string> FindFontFile(const std::string& fileName,
                                 const std::vector<std::string>& folders) {
  const std::vector<std::string> paths = FindFontFiles(fileName, folders);
  if (paths.empty()) return Failure{MissingFontMessage(fileName)};
  return paths.front();
}

const std::u32string& ChartCharacters() {
  static const std::u32string characters = [] {
    std::u32string all;
    for (char32_t code = U' '; code <= U'~'; ++code) all += code;
    return all + U"\u00b0\u00b7\u00ed\u2212";
  }();
  return characters;
}

Status CheckChartFont(std::string_view bytes, bool bold) {
  if (Status kind = CheckFileKind(bytes); !kind) return kind;
  const CheckedFace face(bytes);
  if (!face.get() || !FT_IS_SCALABLE(face.get()) || face.get()->units_per_EM == 0) {
    return Failure{"FreeType no la reconoce"};
  }
  if (Status style = CheckFamilyAndStyle(face.get(), bold); !style) return style;
  std::vector<unsigned> glyphs;
  if (Status drawn = CheckChartGlyphs(face.get(), glyphs); !drawn) return drawn;
  // The PDF embeds a subset of the glyphs shown, which must then be cut without a fault.
  if (const Result<FontSubset> subset = SubsetTrueTypeFont(bytes, glyphs); !subset) {
    return Failure{subset.error()};
  }
  return {};
}

std::vector<std::string> PassedOverPrintFonts() { return Fonts().passedOver; }

}  // namespace korumba
