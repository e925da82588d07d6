/*
 * Checks how the chart fonts are found and loaded: the search through folders, the message when a
 * file is missing, the folders derived from the environment, and the faces that result. The search
 * tests build their own trees in a temporary folder, while the loading test needs the real fonts
 * on the machine. Environment variables belong to the whole process, so the test that changes them
 * does so through a scoped object that puts them back.
 */
#include "print/print_fonts.h"

#include <cairo-ft.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

TEST(PrintFontsTest, FacesAreDejaVuSansRegularAndBold) {
  // Stops the test here when loading failed, since PrintFontFace would throw.
  ASSERT_TRUE(LoadPrintFonts());
  for (bool bold : {false, true}) {
    cairo_scaled_font_t* font = nullptr;
    {
      cairo_matrix_t identity;
      cairo_matrix_init_identity(&identity);
      cairo_font_options_t* options = cairo_font_options_create();
      font = cairo_scaled_font_create(PrintFontFace(bold), &identity, &identity, options);
      cairo_font_options_destroy(options);
    }
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->family_name, "DejaVu Sans");
    EXPECT_STREQ(face->style_name, bold ? "Bold" : "Book");
    cairo_ft_scaled_font_unlock_face(font);
    cairo_scaled_font_destroy(font);
  }
  EXPECT_EQ(PrintFontFace(true), PrintFontFace(true));
}

TEST(PrintFontsTest, FileIsFoundInTheFirstFolderThatHoldsItUnderAnyCommonLayout) {
  TemporaryFolder folder;
  // The first part of each path is a folder to search and the rest a layout under it; personal has
  // the file directly inside.
  const std::string files[] = {"personal/DejaVuSans.ttf", "fedora/dejavu-sans-fonts/DejaVuSans.ttf",
                               "debian/truetype/dejavu/DejaVuSans.ttf", "arch/TTF/DejaVuSans.ttf",
                               "other/dejavu/DejaVuSans.ttf"};
  for (const std::string& file : files) {
    std::filesystem::create_directories(std::filesystem::path(folder.PathOf(file)).parent_path());
    // An empty file is enough, because the search looks at the name and kind of an entry and does
    // not read it.
    folder.Write(file, "");
  }
  // A folder of the file's name is no font.
  std::filesystem::create_directories(folder.PathOf("folder/DejaVuSans.ttf"));
  for (const std::string& file : files) {
    const std::string first = file.substr(0, file.find('/'));
    // The first two folders yield nothing and must be passed over. The last one also holds the
    // file, so a result from it would show that the order was not kept; in debian's own turn it is
    // simply listed twice.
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
  // Only the bold file is there, so a search that accepted a similar name would succeed wrongly.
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
    // Copied before the change, because setenv and unsetenv may invalidate the text getenv points
    // to.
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
  // Empty when the variable was not set, which differs from set to an empty text: the destructor
  // then removes it.
  std::optional<std::string> old_;
};

TEST(PrintFontsTest, FoldersFollowTheXdgVariablesAndTheirDefaults) {
  const ScopedEnvironment home("HOME", "/home/ana");
  {
    // A null value unsets the variable, so FontFolders falls back to its defaults.
    const ScopedEnvironment dataHome("XDG_DATA_HOME", nullptr);
    const ScopedEnvironment dataFolders("XDG_DATA_DIRS", nullptr);
    EXPECT_EQ(FontFolders(),
              (std::vector<std::string>{"/home/ana/.local/share/fonts", "/home/ana/.fonts",
                                        "/usr/local/share/fonts", "/usr/share/fonts"}));
  }
  const ScopedEnvironment dataHome("XDG_DATA_HOME", "/datos");
  // The empty entry between the two colons must add no folder: its start and end are both 11, so
  // it is skipped.
  const ScopedEnvironment dataFolders("XDG_DATA_DIRS", "/opt/share::/usr/share");
  EXPECT_EQ(FontFolders(), (std::vector<std::string>{"/datos/fonts", "/home/ana/.fonts",
                                                     "/opt/share/fonts", "/usr/share/fonts"}));
}

}  // namespace
}  // namespace korumba
