/*
 * Finds, checks and opens the regular and bold DejaVu Sans files, and keeps the outcome for the
 * whole process. The first call that reaches Fonts runs LoadInto, which for each weight walks the
 * paths of Candidates and takes the first that OpenCheckedFace accepts. The reasons for refusing
 * the others gather in passedOver. Success or failure, the result stays in one LoadedFonts, which
 * the public loading functions read. The folder search and CheckChartFont keep no such state and
 * can be called by themselves.
 */
#include "fonts/font_files.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/printable.h"
#include "base/system_error.h"
#include "fonts/font_subset.h"
#include "fonts/freetype_face.h"
#include "input/file_input.h"

namespace korumba {
namespace {

constexpr const char* regularFile = "DejaVuSans.ttf";
constexpr const char* boldFile = "DejaVuSans-Bold.ttf";
// A view of a literal, so family.data() ends in a null character, as FontconfigFile needs when it
// passes it on as a C string.
constexpr std::string_view family = "DejaVu Sans";

constexpr std::string_view package = "instale el paquete fonts-dejavu-core";

std::string MissingFontMessage(const std::string& fileName) {
  return "no se encontró la letra " + fileName + " (DejaVu Sans), que dibuja las cartas con " +
         "rótulos: " + std::string(package);
}

// When every file of fileName that was found has been passed over.
std::string NoSoundFontMessage(const std::string& fileName, const std::vector<std::string>& tried) {
  // Nothing was tried, so the font is reported as missing and not as unsound.
  if (tried.empty()) return MissingFontMessage(fileName);
  std::string files;
  for (size_t i = 0; i < tried.size(); ++i) {
    // The last name is joined with " y " and those before it with commas: three files read "a, b y
    // c".
    if (i > 0) files += i + 1 == tried.size() ? " y " : ", ";
    files += Printable(tried[i]);
  }
  return "ninguna letra " + fileName + " (DejaVu Sans) sirve para las cartas con rótulos (" +
         (tried.size() == 1 ? "se probó " : "se probaron ") + files + "): " + std::string(package);
}

std::string PassedOverMessage(const std::string& path, const std::string& reason) {
  return "se pasa por alto la letra " + Printable(path) + ": " + reason;
}

// Where fontconfig knows the face of family of that weight, when the file it names is of that
// family: the slow way, for a system whose fonts lie where FontFolders does not look.
std::optional<std::string> FontconfigFile(bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.data()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // Fontconfig wants both substitutions made on the pattern before FcFontMatch; the null
  // configuration stands for the current one.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<std::string> path;
  FcChar8* matchFamily = nullptr;
  FcChar8* file = nullptr;
  // FcFontMatch gives the nearest font it has, even of another family, so the family name is
  // compared before the file is taken. The weight is not compared here; CheckChartFont judges the
  // style later.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &matchFamily) == FcResultMatch &&
      family == reinterpret_cast<const char*>(matchFamily) &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The string belongs to match, so it is copied before match is destroyed.
    path = reinterpret_cast<const char*>(file);
  }
  if (match) FcPatternDestroy(match);
  return path;
}

// Whether the file is a single TrueType font, by its first four bytes; the reason when it is not.
Status CheckFileKind(std::string_view bytes) {
  // A file of fewer than four bytes gives a shorter tag, which equals none of those below and so
  // ends as not TrueType.
  const std::string_view tag = bytes.substr(0, 4);
  if (tag == "OTTO") return Failure{"es OpenType con contornos CFF, no TrueType"};
  if (tag == "ttcf") return Failure{"es una colección de letras, no una sola"};
  // The length is given because the tag starts with a zero byte, at which a plain C string would
  // end.
  if (tag != std::string_view("\0\1\0\0", 4) && tag != "true") {
    return Failure{"no es una letra TrueType"};
  }
  return {};
}

// The paths of fileName to try, in order: those in the font folders, then fontconfig's when it is
// none of them.
class Candidates {
 public:
  Candidates(const std::string& fileName, bool bold)
      : paths_(FindFontFiles(fileName, FontFolders())), bold_(bold) {}

  // Gives the folder paths one by one and asks fontconfig only when they have run out, so its cost
  // is not paid when an earlier file is sound.
  std::optional<std::string> Next() {
    if (next_ < paths_.size()) return paths_[next_++];
    if (askedFontconfig_) return std::nullopt;
    // Set before asking, so that fontconfig is asked once even when it has no answer.
    askedFontconfig_ = true;
    std::optional<std::string> known = FontconfigFile(bold_);
    if (!known || Tried(*known)) return std::nullopt;
    // Joins the tried paths so that next_ moves past it; the call after this one finds the list
    // used up and fontconfig already asked, and ends the walk.
    paths_.push_back(*known);
    return paths_[next_++];
  }

 private:
  bool Tried(const std::string& path) const {
    std::error_code error;
    for (const std::string& tried : paths_) {
      // Equivalent compares the files themselves, so a symbolic link to a path already tried
      // counts as tried. With the error argument a failed comparison is just false and does not
      // throw.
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
Result<std::unique_ptr<FontFace>> OpenCheckedFace(const std::string& path, bool bold) {
  const Result<std::string_view> bytes = MapFileForever(path);
  if (!bytes) return Failure{bytes.error()};
  if (const Status sound = CheckChartFont(*bytes, bold); !sound) {
    // CheckChartFont does not name the file, so its reason is wrapped with the path here; the
    // error of MapFileForever is handed on as it is.
    return Failure{PassedOverMessage(path, sound.error())};
  }
  // The face is opened on the very bytes that were checked, not on a second reading of path.
  return OpenFreeTypeFace(*bytes, path);
}

// Both faces are set when status is a success; after a failure either may be null. The passedOver
// lines are kept in both cases.
struct LoadedFonts {
  Status status;
  std::unique_ptr<FontFace> regular;
  std::unique_ptr<FontFace> bold;
  std::vector<std::string> passedOver;
};

// The face of the first sound candidate for fileName; a line in passedOver for each one before it.
Result<std::unique_ptr<FontFace>> LoadFace(const std::string& fileName, bool bold,
                                           std::vector<std::string>& passedOver) {
  Candidates candidates(fileName, bold);
  // Holds the paths for this face's failure message alone, while passedOver collects the lines of
  // both faces.
  std::vector<std::string> tried;
  while (const std::optional<std::string> path = candidates.Next()) {
    Result<std::unique_ptr<FontFace>> face = OpenCheckedFace(*path, bold);
    if (face) return face;
    passedOver.push_back(face.error());
    tried.push_back(*path);
  }
  return Failure{NoSoundFontMessage(fileName, tried)};
}

Status LoadInto(LoadedFonts& fonts) {
  // Regular comes first, and a failure returns at once: without it the bold files are not tried
  // and leave no lines in passedOver.
  for (bool bold : {false, true}) {
    Result<std::unique_ptr<FontFace>> face =
        LoadFace(bold ? boldFile : regularFile, bold, fonts.passedOver);
    if (!face) return Failure{face.error()};
    (bold ? fonts.bold : fonts.regular) = std::move(*face);
  }
  return {};
}

// The fonts are never freed, so that no thread still drawing at exit finds them gone.
const LoadedFonts& Fonts() {
  // C++ runs the initializer once, while other threads that arrive wait for it. A failure is kept
  // as well, so a font installed later is not noticed until the process is started again.
  static const LoadedFonts* const fonts = [] {
    auto* loaded = new LoadedFonts;
    loaded->status = LoadInto(*loaded);
    return loaded;
  }();
  return *fonts;
}

const LoadedFonts& LoadedOrThrow() {
  const LoadedFonts& fonts = Fonts();
  // Past this check both faces are set, which lets PrintFontFaces dereference them.
  if (!fonts.status) throw SystemError(fonts.status.error());
  return fonts;
}

// A variable that is set but empty counts as unset, as the XDG base directory rules have it.
std::string EnvironmentOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

}  // namespace

Status LoadPrintFonts() { return Fonts().status; }

// The FontFaces is a temporary, but the face it refers to belongs to the LoadedFonts that is never
// freed, so the reference stays valid.
const FontFace& PrintFontFace(bool bold) { return PrintFontFaces().Face(bold); }

FontFaces PrintFontFaces() {
  const LoadedFonts& fonts = LoadedOrThrow();
  return {*fonts.regular, *fonts.bold};
}

std::vector<std::string> FontFolders() {
  const std::string home = EnvironmentOr("HOME", "");
  std::vector<std::string> folders;
  // Without HOME and XDG_DATA_HOME this is empty, and no personal folder is listed.
  const std::string dataHome =
      EnvironmentOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
  if (!dataHome.empty()) folders.push_back(dataHome + "/fonts");
  if (!home.empty()) folders.push_back(home + "/.fonts");
  const std::string dataFolders = EnvironmentOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  size_t start = 0;
  // Splits at colons and skips empty entries. For "/a::/b" the pairs of start and end are 0 and 2,
  // 3 and 3 (skipped), 4 and 6; start then becomes 7, past the size of 6, and the loop ends.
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
    // The empty last entry stands for the folder itself, since joining an empty path adds no
    // folder name.
    for (const char* under : {"truetype/dejavu", "dejavu", "TTF", "dejavu-sans-fonts", ""}) {
      const std::filesystem::path path = std::filesystem::path(folder) / under / fileName;
      std::error_code error;
      // With the error argument, a missing or unreadable folder counts as holding no file instead
      // of throwing. A symbolic link to a regular file is accepted.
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
    // Both ends are included, which makes 95 characters; the six signs bring them to 101.
    // CheckChartFont demands a glyph for each, so adding one here narrows the fonts accepted.
    for (char32_t code = U' '; code <= U'~'; ++code) all += code;
    return all + U"\u00b0\u00b7\u00e1\u00ed\u00f3\u2212";
  }();
  return characters;
}

Status CheckChartFont(std::string_view bytes, bool bold) {
  // The kind is checked first so that CFF fonts and collections get their own reason before
  // FreeType sees the bytes.
  if (Status kind = CheckFileKind(bytes); !kind) return kind;
  // Filled by CheckFreeTypeFace and then used as the glyphs to cut the trial subset from.
  std::vector<unsigned> glyphs;
  if (Status face = CheckFreeTypeFace(bytes, family, bold, ChartCharacters(), glyphs); !face) {
    return face;
  }
  // The PDF embeds a subset of the glyphs shown, which must then be cut without a fault.
  if (const Result<FontSubset> subset = SubsetTrueTypeFont(bytes, glyphs); !subset) {
    return Failure{subset.error()};
  }
  return {};
}

// Reads Fonts and not LoadedOrThrow, so the lines can be had even when no face could be loaded.
std::vector<std::string> PassedOverPrintFonts() { return Fonts().passedOver; }

}  // namespace korumba
