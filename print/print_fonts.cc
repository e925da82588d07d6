#include "print/print_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/system_error.h"

namespace korumba {
namespace {

constexpr const char* regularFile = "DejaVuSans.ttf";
constexpr const char* boldFile = "DejaVuSans-Bold.ttf";
constexpr std::string_view family = "DejaVu Sans";

std::string MissingFontMessage(const std::string& fileName) {
  return "no se encontró la letra " + fileName +
         " (DejaVu Sans), que dibuja las cartas con rótulos: instale el paquete fonts-dejavu-core";
}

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

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// The face of fileName as cairo draws it, or the message of why there is none.
Result<cairo_font_face_t*> LoadFace(FT_Library library, const std::string& fileName, bool bold) {
  Result<std::string> path = FindFontFile(fileName, FontFolders());
  if (!path) {
    std::optional<std::string> known = FontconfigFile(bold);
    if (!known) return Failure{path.error()};
    path = *known;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library, path->c_str(), 0, &face) != 0) {
    return Failure{SystemErrorMessage("leer la letra", *path, "FreeType no la reconoce")};
  }
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  static cairo_user_data_key_t faceKey;
  // The FreeType face goes with the last reference to cairo's.
  if (cairo_font_face_set_user_data(cairoFace, &faceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    return Failure{SystemErrorMessage("leer la letra", *path, "no queda memoria")};
  }
  return cairoFace;
}

struct LoadedFonts {
  Status status;
  std::array<cairo_font_face_t*, 2> faces{};  // regular, bold
};

LoadedFonts Load() {
  LoadedFonts fonts;
  FT_Library library = nullptr;
  // The library is never freed: its faces live as long as the process.
  if (FT_Init_FreeType(&library) != 0) {
    fonts.status = Failure{SystemErrorMessage("cargar", "FreeType", "no queda memoria")};
    return fonts;
  }
  for (bool bold : {false, true}) {
    Result<cairo_font_face_t*> face = LoadFace(library, bold ? boldFile : regularFile, bold);
    if (!face) {
      fonts.status = Failure{face.error()};
      return fonts;
    }
    fonts.faces[bold] = *face;
  }
  return fonts;
}

const LoadedFonts& Fonts() {
  static const LoadedFonts fonts = Load();
  return fonts;
}

std::string EnvironmentOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

}  // namespace

Status LoadPrintFonts() { return Fonts().status; }

cairo_font_face_t* PrintFontFace(bool bold) {
  const LoadedFonts& fonts = Fonts();
  if (!fonts.status) throw SystemError(fonts.status.error());
  return fonts.faces[bold];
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

Result<std::string> FindFontFile(const std::string& fileName,
                                 const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    for (const char* under : {"truetype/dejavu", "dejavu", "TTF", "dejavu-sans-fonts", ""}) {
      const std::filesystem::path path = std::filesystem::path(folder) / under / fileName;
      std::error_code error;
      if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
  }
  return Failure{MissingFontMessage(fileName)};
}

}  // namespace korumba
