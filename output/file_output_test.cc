/*
 * Runs SaveNumberedFile, MakeFolder and RemoveWrittenFolder in a real temporary folder, then
 * checks what the calls return and which names the folder holds. The listing of names is what
 * would show a temporary file left behind or a removal too many. Failures come from real
 * obstacles: a missing parent, a file in place of a folder, a broken link, a folder without write
 * permission.
 */
#include "output/file_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/temporary_folder.h"
#include "tests/support/unprivileged_user.h"

namespace korumba {
namespace {

// GoogleTest builds a new fixture for each test, so the numbering starts from an empty folder each
// time.
class FileOutputTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
};

TEST_F(FileOutputTest, SaveNumberedFileTakesTheFirstFreeNumberAndKeepsTheOthers) {
  folder.Write("korumba-1.png", "kept");
  folder.Write("korumba-3.png", "kept too");
  folder.Write("korumba-4.txt", "another extension");
  // The first call finds 1 taken and gets 2; the second passes 1, 2 and 3 and gets 4, since
  // korumba-4.txt differs in its extension; the third gets 5.
  const std::string expected[] = {"korumba-2.png", "korumba-4.png", "korumba-5.png"};
  for (const std::string& name : expected) {
    const Result<std::string> saved =
        SaveNumberedFile(folder.path(), "korumba", "png", "pixels of " + name);
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(*saved, folder.PathOf(name));
    EXPECT_EQ(folder.Read(name), "pixels of " + name);
  }
  EXPECT_EQ(folder.Read("korumba-1.png"), "kept");
  EXPECT_EQ(folder.Read("korumba-3.png"), "kept too");
  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"korumba-1.png", "korumba-2.png", "korumba-3.png",
                                   "korumba-4.png", "korumba-4.txt", "korumba-5.png"}));
}

TEST_F(FileOutputTest, SaveNumberedFileInTheCurrentFolderNamesTheFileAlone) {
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const Result<std::string> first = SaveNumberedFile("", "korumba", "txt", "texto");
  const Result<std::string> second = SaveNumberedFile("", "korumba", "txt", "texto");
  // The current folder belongs to the whole process, so it is put back before the ASSERT, which
  // could leave the test early with the process still inside the temporary folder.
  std::filesystem::current_path(saved);
  ASSERT_TRUE(first.ok() && second.ok()) << first.error() << second.error();
  EXPECT_EQ(*first, "korumba-1.txt");
  EXPECT_EQ(*second, "korumba-2.txt");
  EXPECT_EQ(folder.Read("korumba-1.txt"), "texto");
}

TEST_F(FileOutputTest, SaveNumberedFileFailsWithAMessageAndLeavesNothingBehind) {
  folder.Write("plain", "a file, not a folder");
  struct Case {
    std::string folder;
    std::string reason;
  };
  const Case cases[] = {
      {folder.PathOf("missing"), "no existe el archivo o la carpeta"},
      {folder.PathOf("plain"), "no es una carpeta"},
  };
  for (const Case& c : cases) {
    const Result<std::string> saved = SaveNumberedFile(c.folder, "korumba", "png", "pixels");
    EXPECT_FALSE(saved.ok());
    // Neither folder can hold a file, so lstat fails at once for number 1 and the message names
    // korumba-1.png.
    EXPECT_EQ(saved.error(), "no se pudo escribir " + c.folder + "/korumba-1.png: " + c.reason);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"plain"});
  }
}

TEST_F(FileOutputTest, SaveNumberedFileInAReadOnlyFolderSaysPermissionDenied) {
  // Root passes the permission checks that this test depends on, so the case needs an ordinary
  // user.
  if (RanAsUnprivilegedUser()) return;
  folder.Write("korumba-1.png", "an earlier print");
  // Search permission stays, so lstat still sees that korumba-1.png is taken and the message names
  // number 2; without write permission the temporary file cannot be created.
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const Result<std::string> saved = SaveNumberedFile(folder.path(), "korumba", "png", "pixels");
  EXPECT_EQ(saved.error(),
            "no se pudo escribir " + folder.PathOf("korumba-2.png") + ": permiso denegado");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"korumba-1.png"});
}

TEST_F(FileOutputTest, MakeFolderCreatesAMissingFolderAndAcceptsAnExistingOne) {
  // The second round takes the other path: mkdir fails with EEXIST, and stat then finds a folder.
  for (int time = 0; time < 2; ++time) {
    EXPECT_EQ(MakeFolder(folder.PathOf("out")).error(), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder.PathOf("out")));
  }
}

TEST_F(FileOutputTest, MakeFolderRefusesAFileAndAMissingParent) {
  folder.Write("plain", "a file, not a folder");
  // For a plain file mkdir reports EEXIST, which MakeFolder turns into ENOTDIR; for a missing
  // parent the ENOENT of mkdir goes into the message unchanged.
  EXPECT_EQ(MakeFolder(folder.PathOf("plain")).error(),
            "no se pudo crear la carpeta " + folder.PathOf("plain") + ": no es una carpeta");
  EXPECT_EQ(MakeFolder(folder.PathOf("missing/out")).error(),
            "no se pudo crear la carpeta " + folder.PathOf("missing/out") +
                ": no existe el archivo o la carpeta");
  EXPECT_EQ(folder.Read("plain"), "a file, not a folder");
}

TEST(MakeFolderTest, ALinkThatLeadsNowhereIsNamedAsSuch) {
  TemporaryFolder folder;
  // mkdir gives EEXIST for the link itself, while stat, which follows it, gives ENOENT; only the
  // two together lead to the message about a broken link.
  std::filesystem::create_symlink(folder.PathOf("missing"), folder.PathOf("link"));
  EXPECT_EQ(MakeFolder(folder.PathOf("link")).error(),
            "no se pudo crear la carpeta " + folder.PathOf("link") +
                ": es un enlace simbólico roto, a algo que no existe");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"link"});
}

TEST(RemoveWrittenFolderTest, TakesTheNamedFilesAndTheFoldersTheyLeaveEmptyAndNothingElse) {
  TemporaryFolder folder;
  for (const char* subfolder : {"out", "out/1", "out/2", "out/other", "elsewhere"}) {
    std::filesystem::create_directory(folder.PathOf(subfolder));
  }
  for (const char* file :
       {"out/1/a", "out/1/b", "out/2/a", "out/2/mine", "out/other/a", "elsewhere/a"}) {
    folder.Write(file, "x");
  }
  // A link in place of a subfolder is not followed.
  std::filesystem::create_directory_symlink(folder.PathOf("elsewhere"), folder.PathOf("out/3"));
  // Folder 1 is emptied and goes; 2 loses a but stays because of mine; 3 is a link, which
  // O_NOFOLLOW refuses to open; 4 does not exist and is skipped. What remains keeps out from being
  // removed.
  RemoveWrittenFolder(folder.PathOf("out"), {"1", "2", "3", "4"}, {"a", "b"});
  EXPECT_EQ(folder.Names("out"), (std::set<std::string>{"2", "3", "other"}));
  EXPECT_EQ(folder.Names("out/2"), std::set<std::string>{"mine"});
  EXPECT_EQ(folder.Names("out/other"), std::set<std::string>{"a"});
  EXPECT_EQ(folder.Names("elsewhere"), std::set<std::string>{"a"});

  // The names apply inside subfolders only. With none given, a stays in elsewhere, and rmdir fails
  // on a folder that is not empty.
  RemoveWrittenFolder(folder.PathOf("elsewhere"), {}, {"a"});
  EXPECT_TRUE(folder.Names().contains("elsewhere"));
}

}  // namespace
}  // namespace korumba
