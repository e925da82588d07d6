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
