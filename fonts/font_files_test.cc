#include "fonts/font_files.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fonts/freetype_face.h"
#include "tests/support/font_files.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

TEST(PrintFontsTest, FacesAreDejaVuSansRegularAndBold) {
  ASSERT_TRUE(LoadPrintFonts());
  for (bool bold : {false, true}) {
    const FreeTypeFace file(PrintFontFace(bold).FileBytes());
    ASSERT_NE(file.face(), nullptr);
    EXPECT_STREQ(file.face()->family_name, "DejaVu Sans");
    EXPECT_STREQ(file.face()->style_name, bold ? "Bold" : "Book");
    EXPECT_EQ(PrintFontFace(bold).PostScriptName(), bold ? "DejaVuSans-Bold" : "DejaVuSans");
    EXPECT_EQ(&PrintFontFaces().Face(bold), &PrintFontFace(bold));
  }
  EXPECT_EQ(&PrintFontFace(true), &PrintFontFace(true));
}

// The characters of the charts' labels, and some others.
constexpr char32_t sampleCodes[] = {U'A',      U'o',      U'8',      U'W',      U' ', U'1',
                                    U'\u00B0', U'\u00ED', U'\u00B7', U'\u00F1', U','};

TEST(PrintFontsTest, CharactersOfTheLabelsHaveGlyphsAndAnUnassignedOneHasNone) {
  for (bool bold : {false, true}) {
    const FontFace& face = PrintFontFace(bold);
    for (char32_t code : {U'A', U'\u00B0', U'\u00ED'}) {
      EXPECT_NE(face.GlyphOf(code), 0u) << bold << " U+" << std::hex << static_cast<unsigned>(code);
    }
    EXPECT_NE(face.GlyphOf(U'A'), face.GlyphOf(U'\u00ED'));
    // A code point of the private use area, which DejaVu leaves empty.
    EXPECT_EQ(face.GlyphOf(0xE000), 0u) << bold;
    EXPECT_EQ(face.UnitsPerEm(), 2048u);
  }
}

// The advance of each sample character and the font's extents as the font's own tables give them,
// read by FreeType in the tests' own face, in ems: what the labels are measured with.
TEST(PrintFontsTest, AdvancesAndExtentsAreTheFontsOwnUnhinted) {
  for (bool bold : {false, true}) {
    const FontFace& face = PrintFontFace(bold);
    const FreeTypeFace file(face.FileBytes());
    const FT_Face own = file.face();
    ASSERT_NE(own, nullptr);
    const double em = own->units_per_EM;
    EXPECT_NEAR(face.Ascent(), own->ascender / em, 1e-12) << bold;
    EXPECT_NEAR(face.Descent(), -own->descender / em, 1e-12) << bold;
    EXPECT_GT(face.Ascent(), 0.7);
    EXPECT_GT(face.Descent(), 0.2);
    for (char32_t code : sampleCodes) {
      const unsigned glyph = face.GlyphOf(code);
      ASSERT_EQ(FT_Load_Glyph(own, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
      EXPECT_GT(face.AdvanceOf(glyph), 0.2);
      EXPECT_NEAR(face.AdvanceOf(glyph), own->glyph->metrics.horiAdvance / em, 1e-12)
          << bold << " U+" << std::hex << static_cast<unsigned>(code);
    }
  }
}

// The box of a path's points, control points included: left, bottom, right, top.
std::array<double, 4> PointsBox(const GlyphOutline& path) {
  std::array<double, 4> box = {1e9, 1e9, -1e9, -1e9};
  for (const FontUnitPoint& point : path.points()) {
    box = {std::min(box[0], point.x), std::min(box[1], point.y), std::max(box[2], point.x),
           std::max(box[3], point.y)};
  }
  return box;
}

TEST(PrintFontsTest, OutlinesAreFreeTypesContoursEachClosed) {
  for (bool bold : {false, true}) {
    const FontFace& face = PrintFontFace(bold);
    const FreeTypeFace freeType(face.FileBytes());
    const FT_Face own = freeType.face();
    ASSERT_NE(own, nullptr);
    // 'í' is a composite of a dotless i and an acute accent.
    for (char32_t code : {U'o', U'A', U'8', U'\u00ED'}) {
      const unsigned glyph = face.GlyphOf(code);
      const GlyphOutline& outline = face.OutlineOf(glyph);
      ASSERT_FALSE(outline.empty()) << static_cast<unsigned>(code);
      ASSERT_EQ(FT_Load_Glyph(own, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
      FT_BBox expected;
      FT_Outline_Get_CBox(&own->glyph->outline, &expected);
      const std::array<double, 4> box = PointsBox(outline);
      // Within the face's own box round all its glyphs.
      const std::array<int, 4> faceBox = face.BoundingBox();
      EXPECT_GE(box[0], faceBox[0]);
      EXPECT_GE(box[1], faceBox[1]);
      EXPECT_LE(box[2], faceBox[2]);
      EXPECT_LE(box[3], faceBox[3]);
      EXPECT_EQ(box, (std::array<double, 4>{double(expected.xMin), double(expected.yMin),
                                            double(expected.xMax), double(expected.yMax)}))
          << bold << " U+" << std::hex << static_cast<unsigned>(code);
      const std::vector<GlyphOutline::Verb>& verbs = outline.verbs();
      EXPECT_EQ(verbs.front(), GlyphOutline::Verb::move);
      EXPECT_EQ(verbs.back(), GlyphOutline::Verb::close);
      size_t contours = 0;
      for (size_t i = 0; i < verbs.size(); ++i) {
        if (verbs[i] != GlyphOutline::Verb::move) continue;
        ++contours;
        if (i > 0) {
          EXPECT_EQ(verbs[i - 1], GlyphOutline::Verb::close)
              << static_cast<unsigned>(code) << " " << i;
        }
      }
      EXPECT_EQ(contours, static_cast<size_t>(own->glyph->outline.n_contours))
          << static_cast<unsigned>(code);
      EXPECT_EQ(&face.OutlineOf(glyph), &outline);
    }
  }
}

TEST(PrintFontsTest, FileBytesAreTheWholeFontFile) {
  for (bool bold : {false, true}) {
    const Result<std::string> path =
        FindFontFile(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", FontFolders());
    ASSERT_TRUE(path) << path.error();
    const std::string_view bytes = PrintFontFace(bold).FileBytes();
    EXPECT_EQ(bytes.size(), std::filesystem::file_size(*path));
    EXPECT_EQ(bytes.substr(0, 4), std::string_view("\0\1\0\0", 4));
    EXPECT_TRUE(bytes == DejaVuSansFile(bold)) << bold;
  }
}

TEST(PrintFontsTest, BytesThatAreNoFontAreRefusedNamingTheFile) {
  for (const std::string& bytes : {std::string(), std::string("no es una letra"),
                                   std::string(PrintFontFace(false).FileBytes().substr(0, 4096))}) {
    const Result<std::unique_ptr<FontFace>> face = OpenFreeTypeFace(bytes, "rota.ttf");
    ASSERT_FALSE(face) << bytes.size();
    EXPECT_EQ(face.error(),
              "no se pudo leer la letra rota.ttf: error de la biblioteca: FreeType no la reconoce");
  }
}

TEST(PrintFontsTest, FileIsFoundInTheFirstFolderThatHoldsItUnderAnyCommonLayout) {
  TemporaryFolder folder;
  const std::string files[] = {"personal/DejaVuSans.ttf", "fedora/dejavu-sans-fonts/DejaVuSans.ttf",
                               "debian/truetype/dejavu/DejaVuSans.ttf", "arch/TTF/DejaVuSans.ttf",
                               "other/dejavu/DejaVuSans.ttf"};
  for (const std::string& file : files) {
    std::filesystem::create_directories(std::filesystem::path(folder.PathOf(file)).parent_path());
    folder.Write(file, "");
  }
  // A folder of the file's name is no font.
  std::filesystem::create_directories(folder.PathOf("folder/DejaVuSans.ttf"));
  for (const std::string& file : files) {
    const std::string first = file.substr(0, file.find('/'));
    const Result<std::string> found =
        FindFontFile("DejaVuSans.ttf", {folder.PathOf("missing"), folder.PathOf("folder"),
                                        folder.PathOf(first), folder.PathOf("debian")});
    ASSERT_TRUE(found) << first;
    EXPECT_EQ(std::filesystem::path(*found), std::filesystem::path(folder.PathOf(file)));
  }
}

TEST(PrintFontsTest, MissingFileIsOneSpanishLineNamingItAndItsPackage) {
  TemporaryFolder folder;
  std::filesystem::create_directories(folder.PathOf("fonts"));
  folder.Write("fonts/DejaVuSans-Bold.ttf", "");
  const Result<std::string> found = FindFontFile("DejaVuSans.ttf", {folder.PathOf("fonts")});
  ASSERT_FALSE(found);
  EXPECT_EQ(found.error(),
            "no se encontró la letra DejaVuSans.ttf (DejaVu Sans), que dibuja las cartas con "
            "rótulos: instale el paquete fonts-dejavu-core");
  EXPECT_FALSE(FindFontFile("DejaVuSans.ttf", {}));
}

// Sets an environment variable for one test, and puts the earlier value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrintFontsTest, FoldersFollowTheXdgVariablesAndTheirDefaults) {
  const ScopedEnvironment home("HOME", "/home/ana");
  {
    const ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    const ScopedEnvironment dataFolders("XDG_DATA_DIRS", nullptr);
    EXPECT_EQ(FontFolders(),
              (std::vector<std::string>{"/home/ana/.local/share/fonts", "/home/ana/.fonts",
                                        "/usr/local/share/fonts", "/usr/share/fonts"}));
  }
  const ScopedEnvironment dataHome("XDG_DATA_HOME", "/datos");
  const ScopedEnvironment dataFolders("XDG_DATA_DIRS", "/opt/share::/usr/share");
  EXPECT_EQ(FontFolders(), (std::vector<std::string>{"/datos/fonts", "/home/ana/.fonts",
                                                     "/opt/share/fonts", "/usr/share/fonts"}));
}

}  // namespace
}  // namespace korumba
