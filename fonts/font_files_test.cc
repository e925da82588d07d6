/*
 * Checks the loaded faces, CheckChartFont and the search for font files. The tests of faces and
 * bytes work on the DejaVu Sans files installed on the machine and fail without them. Those of the
 * search build small trees in a temporary folder, or change environment variables through
 * ScopedEnvironment, which restores them. The faces are loaded once per process, so changing the
 * variables later does not change them; that test looks at FontFolders alone.
 */
#include "fonts/font_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/font_files.h"
#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

TEST(PrintFontsTest, FacesAreDejaVuSansRegularAndBold) {
  // Stops the test with a plain failure here, where PrintFontFace would throw.
  ASSERT_TRUE(LoadPrintFonts());
  for (bool bold : {false, true}) {
    // Opens the face's bytes with FreeType again, so the names compared come from the font file
    // itself.
    const FreeTypeFace file(PrintFontFace(bold).FileBytes());
    ASSERT_NE(file.face(), nullptr);
    EXPECT_STREQ(file.face()->family_name, "DejaVu Sans");
    // DejaVu Sans calls its regular style "Book".
    EXPECT_STREQ(file.face()->style_name, bold ? "Bold" : "Book");
    EXPECT_EQ(PrintFontFace(bold).PostScriptName(), bold ? "DejaVuSans-Bold" : "DejaVuSans");
    // Compares addresses: both ways of asking must lead to the one loaded face, not to equal
    // copies.
    EXPECT_EQ(&PrintFontFaces().Face(bold), &PrintFontFace(bold));
  }
  EXPECT_EQ(&PrintFontFace(true), &PrintFontFace(true));
}

TEST(PrintFontsTest, FileBytesAreTheWholeFontFile) {
  for (bool bold : {false, true}) {
    // FindFontFile takes the first file of that name without checking it, while the loader takes
    // the first sound one. The sizes agree when the first file in the folders is sound.
    const Result<std::string> path =
        FindFontFile(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", FontFolders());
    ASSERT_TRUE(path) << path.error();
    const std::string_view bytes = PrintFontFace(bold).FileBytes();
    EXPECT_EQ(bytes.size(), std::filesystem::file_size(*path));
    EXPECT_EQ(bytes.substr(0, 4), std::string_view("\0\1\0\0", 4));
    EXPECT_TRUE(bytes == DejaVuSansFile(bold)) << bold;
  }
}

TEST(PrintFontsTest, CheckTakesTheInstalledFacesEachForItsOwnStyle) {
  for (bool bold : {false, true}) {
    const std::string file = DejaVuSansFile(bold);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(CheckChartFont(file, bold)) << CheckChartFont(file, bold).error();
    // The same sound bytes must fail when the other weight is asked for, with a reason that names
    // both the style found and the one wanted.
    const Status other = CheckChartFont(file, !bold);
    ASSERT_FALSE(other) << bold;
    EXPECT_EQ(other.error(), bold ? "es la letra DejaVu Sans Bold, no DejaVu Sans"
                                  : "es la letra DejaVu Sans Book, no DejaVu Sans Bold");
  }
}

TEST(PrintFontsTest, CheckRefusesEachBrokenFileSayingWhatIsWrong) {
  // Each entry carries its damaged bytes together with the exact reason expected for them.
  const std::vector<BrokenFont> broken = BrokenDejaVuSansFiles();
  ASSERT_FALSE(broken.empty());
  for (const BrokenFont& font : broken) {
    const Status checked = CheckChartFont(font.file, false);
    ASSERT_FALSE(checked) << font.name;
    EXPECT_EQ(checked.error(), font.reason) << font.name;
  }
  // Neither the empty file nor the plain text starts with a known tag, so both are refused before
  // FreeType is asked.
  for (const std::string& bytes : {std::string(), std::string("no es una letra")}) {
    const Status checked = CheckChartFont(bytes, false);
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error(), "no es una letra TrueType");
  }
  // The first 4096 bytes still start with the TrueType tag, so the check of the kind passes and
  // the refusal comes from FreeType.
  const std::string cut = DejaVuSansFile(false).substr(0, 4096);
  ASSERT_FALSE(CheckChartFont(cut, false));
  EXPECT_EQ(CheckChartFont(cut, false).error(), "FreeType no la reconoce");
}

TEST(PrintFontsTest, TheChartCharactersAreAsciiAndTheLabelsSigns) {
  const std::u32string& characters = ChartCharacters();
  // U+0020 to U+007E makes 95, and the signs outside ASCII are 6.
  EXPECT_EQ(characters.size(), 95u + 6u);
  // Both ends of the ASCII range are looked up, where a loop that stops one short would show, then
  // a figure and the six signs.
  for (char32_t code :
       {U' ', U'~', U'0', U'\u00b0', U'\u00b7', U'\u00e1', U'\u00ed', U'\u00f3', U'\u2212'}) {
    EXPECT_NE(characters.find(code), std::u32string::npos) << static_cast<unsigned>(code);
  }
}

TEST(PrintFontsTest, FileIsFoundInTheFirstFolderThatHoldsItUnderAnyCommonLayout) {
  TemporaryFolder folder;
  // One top folder for each layout, so that each layout is found by itself.
  const std::string files[] = {"personal/DejaVuSans.ttf", "fedora/dejavu-sans-fonts/DejaVuSans.ttf",
                               "debian/truetype/dejavu/DejaVuSans.ttf", "arch/TTF/DejaVuSans.ttf",
                               "other/dejavu/DejaVuSans.ttf"};
  for (const std::string& file : files) {
    std::filesystem::create_directories(std::filesystem::path(folder.PathOf(file)).parent_path());
    // An empty file is enough, since the search looks at names and kinds of file and not at
    // contents.
    folder.Write(file, "");
  }
  // A folder of the file's name is no font.
  std::filesystem::create_directories(folder.PathOf("folder/DejaVuSans.ttf"));
  for (const std::string& file : files) {
    // The top folder of the file: "fedora" for "fedora/dejavu-sans-fonts/DejaVuSans.ttf".
    const std::string first = file.substr(0, file.find('/'));
    // The missing folder and the one that holds only a directory of that name must be passed over.
    // "debian" comes last and also holds the font, so the result shows that the earlier folder
    // wins.
    const Result<std::string> found =
        FindFontFile("DejaVuSans.ttf", {folder.PathOf("missing"), folder.PathOf("folder"),
                                        folder.PathOf(first), folder.PathOf("debian")});
    ASSERT_TRUE(found) << first;
    EXPECT_EQ(std::filesystem::path(*found), std::filesystem::path(folder.PathOf(file)));
  }
  // Every one of them, each folder's in the order of the layouts.
  const std::vector<std::string> all =
      FindFontFiles("DejaVuSans.ttf", {folder.PathOf("debian"), folder.PathOf("fedora"),
                                       folder.PathOf("folder"), folder.PathOf("personal")});
  // The order is that of the folders passed in, not of the files array, and "folder" adds nothing.
  EXPECT_EQ(all, (std::vector<std::string>{folder.PathOf("debian/truetype/dejavu/DejaVuSans.ttf"),
                                           folder.PathOf("fedora/dejavu-sans-fonts/DejaVuSans.ttf"),
                                           folder.PathOf("personal/DejaVuSans.ttf")}));
}

TEST(PrintFontsTest, MissingFileIsOneSpanishLineNamingItAndItsPackage) {
  TemporaryFolder folder;
  std::filesystem::create_directories(folder.PathOf("fonts"));
  // The bold file is there to show that only the exact name counts.
  folder.Write("fonts/DejaVuSans-Bold.ttf", "");
  const Result<std::string> found = FindFontFile("DejaVuSans.ttf", {folder.PathOf("fonts")});
  ASSERT_FALSE(found);
  EXPECT_EQ(found.error(),
            "no se encontró la letra DejaVuSans.ttf (DejaVu Sans), que dibuja las cartas con "
            "rótulos: instale el paquete fonts-dejavu-core");
  // With no folders at all the search fails in the same way.
  EXPECT_FALSE(FindFontFile("DejaVuSans.ttf", {}));
}

// Sets an environment variable for one test, and puts the earlier value back.
class ScopedEnvironment {
 public:
  // A null value unsets the variable. The name is kept as a pointer, so it must outlive the
  // object, as the literals used here do.
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied, since setenv may change or free the string that getenv points to.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    // A variable that was set but empty is put back as empty; one that was not set is removed
    // again.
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
    // These two live in a block of their own, so they are undone before the next pair is set.
    const ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    const ScopedEnvironment dataFolders("XDG_DATA_DIRS", nullptr);
    EXPECT_EQ(FontFolders(),
              (std::vector<std::string>{"/home/ana/.local/share/fonts", "/home/ana/.fonts",
                                        "/usr/local/share/fonts", "/usr/share/fonts"}));
  }
  const ScopedEnvironment dataHome("XDG_DATA_HOME", "/datos");
  // The doubled colon makes an empty entry, which must add no folder. XDG_DATA_HOME replaces only
  // ~/.local/share, so ~/.fonts still follows HOME.
  const ScopedEnvironment dataFolders("XDG_DATA_DIRS", "/opt/share::/usr/share");
  EXPECT_EQ(FontFolders(), (std::vector<std::string>{"/datos/fonts", "/home/ana/.fonts",
                                                     "/opt/share/fonts", "/usr/share/fonts"}));
}

}  // namespace
}  // namespace korumba
