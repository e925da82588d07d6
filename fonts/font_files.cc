#include "fonts/font_files.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/system_error.h"
#include "fonts/freetype_face.h"
#include "input/file_input.h"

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

// The path of fileName, found as LoadPrintFonts says.
Result<std::string> FontPath(const std::string& fileName, bool bold) {
  Result<std::string> path = FindFontFile(fileName, FontFolders());
  if (path) return path;
  std::optional<std::string> known = FontconfigFile(bold);
  if (!known) return Failure{path.error()};
  return *known;
}

struct LoadedFonts {
  Status status;
  std::unique_ptr<FontFace> regular;
  std::unique_ptr<FontFace> bold;
};

Status LoadInto(LoadedFonts& fonts) {
  for (bool bold : {false, true}) {
    const std::string fileName = bold ? boldFile : regularFile;
    const Result<std::string> path = FontPath(fileName, bold);
    if (!path) return Failure{path.error()};
    const Result<std::string_view> bytes = MapFileForever(*path);
    if (!bytes) return Failure{bytes.error()};
    Result<std::unique_ptr<FontFace>> face = OpenFreeTypeFace(*bytes, *path);
    if (!face) return Failure{face.error()};
    (bold ? fonts.bold : fonts.regular) = std::move(*face);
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

const FontFace& PrintFontFace(bool bold) { return PrintFontFaces().Face(bold); }

FontFaces PrintFontFaces() {
  const LoadedFonts& fonts = LoadedOrThrow();
  return {*fonts.regular, *fonts.bold};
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
