/*
 * Runs WriteFileSet in a real temporary folder and compares its message, the names left there and
 * their contents. The failing sets are built so that some files are already in place when a later
 * one fails, which exercises the undoing as well as the writing. Other tests plant leftovers of
 * ended processes, hold the folder's lock from outside, or take away write permission.
 */
#include "output/file_set.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <thread>

#include "tests/support/temporary_folder.h"
#include "tests/support/unprivileged_user.h"

namespace korumba {
namespace {

class FileSetTest : public ::testing::Test {
 protected:
  // The process id of a process that has ended.
  static pid_t EndedProcess() {
    // The child is waited for because an unreaped one still counts as an existing process. It
    // leaves by _exit so that it does not flush its copy of the test's buffered output.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
  }

  TemporaryFolder folder;
};

TEST_F(FileSetTest, WritesOrReplacesEveryFileWholeAndNothingElse) {
  const std::string large(3'000'000, 'x');
  // The first round creates the files and the next two replace them, once with shorter and once
  // with much longer contents. An empty string still makes a file, of 0 bytes, unlike nullopt,
  // which removes it.
  for (const std::string& bytes : {std::string("uno\n"), std::string(), large}) {
    ASSERT_EQ(WriteFileSet(folder.path(), {{"tabla.csv", bytes}, {"b.png", bytes + "b"}}).error(),
              "");
    EXPECT_EQ(folder.Read("tabla.csv"), bytes);
    EXPECT_EQ(folder.Read("b.png"), bytes + "b");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"tabla.csv", "b.png"}));
  }
}

TEST_F(FileSetTest, GivesANewFileThePermissionsTheUmaskLeaves) {
  const mode_t savedMask = umask(022);
  EXPECT_EQ(WriteFileSet(folder.path(), {{"ortografica.png", "png"}}).error(), "");
  // The umask belongs to the whole process, so it is restored before an ASSERT can leave the test.
  // With 022, the usual 0666 for a new file becomes 0644.
  umask(savedMask);
  struct stat status;
  ASSERT_EQ(stat(folder.PathOf("ortografica.png").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(FileSetTest, FailsWithAMessageAndLeavesTheFolderAsItWas) {
  folder.Write("plain", "a file, not a folder");
  std::filesystem::create_directory(folder.PathOf("dir"));
  // A file cannot be renamed over a folder, so this one makes the second file of the set fail.
  std::filesystem::create_directory(folder.PathOf("dir/tabla.csv"));
  struct Case {
    std::string folder;
    std::string message;
  };
  const Case cases[] = {
      {folder.PathOf("missing/out"), "no se pudo crear la carpeta " + folder.PathOf("missing/out") +
                                         ": no existe el archivo o la carpeta"},
      {folder.PathOf("plain"),
       "no se pudo crear la carpeta " + folder.PathOf("plain") + ": no es una carpeta"},
      // The temporary file is written, and only the rename fails.
      {folder.PathOf("dir"),
       "no se pudo escribir " + folder.PathOf("dir/tabla.csv") + ": es una carpeta"},
  };
  for (const Case& c : cases) {
    // The first two cases stop in MakeFolder, before anything is written. In dir, a.png is already
    // renamed into place when tabla.csv fails; it had no earlier file, so PutBack deletes it.
    EXPECT_EQ(WriteFileSet(c.folder, {{"a.png", "a"}, {"tabla.csv", "bytes"}}).error(), c.message);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"plain", "dir"})) << c.folder;
    EXPECT_EQ(folder.Read("plain"), "a file, not a folder");
    EXPECT_EQ(folder.Names("dir"), std::set<std::string>{"tabla.csv"});
  }
}

TEST_F(FileSetTest, AFileWithoutBytesGoesWithTheSetAndComesBackAfterAFailure) {
  folder.Write("a.png", "earlier a");
  folder.Write("horas.csv", "earlier hours");
  // The removal comes before the rename that fails, and is undone with it.
  std::filesystem::create_directory(folder.PathOf("z.csv"));
  // The files are placed in the order given: a.png is replaced, horas.csv removed, then z.csv
  // fails. PutBack goes backwards, renaming the second names of horas.csv and a.png to their old
  // names.
  EXPECT_EQ(
      WriteFileSet(folder.path(), {{"a.png", "a"}, {"horas.csv", std::nullopt}, {"z.csv", "z"}})
          .error(),
      "no se pudo escribir " + folder.PathOf("z.csv") + ": es una carpeta");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"a.png", "horas.csv", "z.csv"}));
  EXPECT_EQ(folder.Read("a.png"), "earlier a");
  EXPECT_EQ(folder.Read("horas.csv"), "earlier hours");

  std::filesystem::remove(folder.PathOf("z.csv"));
  // In the second round horas.csv is already gone, and a file without bytes that is not there is
  // passed over, not reported as an error.
  for (int time = 0; time < 2; ++time) {
    EXPECT_EQ(WriteFileSet(folder.path(), {{"a.png", "a"}, {"horas.csv", std::nullopt}}).error(),
              "");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"a.png"});
    EXPECT_EQ(folder.Read("a.png"), "a");
  }
}

// Only the temporary names of the set's own files go: a user's dot-file that looks like one stays.
TEST_F(FileSetTest, RemovesTheTemporariesOfEndedProcessesAndNothingElse) {
  const std::string ended = std::to_string(EndedProcess());
  // The parent process stands in for another writer that is still alive.
  const std::string running = std::to_string(getppid());
  const std::set<std::string> stale = {".tabla.csv.korumba-" + ended + "-0",
                                       ".ortografica.png.korumba-" + ended + "-17"};
  const std::set<std::string> kept = {
      ".tabla.csv.korumba-" + running + "-0",  // a process that still writes it
      ".tabla.csv." + ended + ".0",            // not a name that this program makes
      ".korumba-" + ended + "-0",
      ".x.korumba-" + ended + "-0-1",
      ".x.korumba-0-0",
      ".x.korumba--1-0",
      "notas.korumba-" + ended + "-0",
      ".my thesis.tex.korumba-" + ended + "-7",  // not a file of the set
      ".rectangular.png.korumba-" + ended + "-0",
      ".tabla.csv.korumba-" + ended + "-0.bak",
  };
  for (const std::string& name : stale) folder.Write(name, "left by a killed export");
  for (const std::string& name : kept) folder.Write(name, "kept");
  // ortografica.png has no bytes this time, yet its stale temporary goes too, because the cleanup
  // gets the names of the whole set.
  ASSERT_EQ(WriteFileSet(folder.path(), {{"tabla.csv", "new"}, {"ortografica.png", std::nullopt}})
                .error(),
            "");
  std::set<std::string> names = kept;
  names.insert("tabla.csv");
  EXPECT_EQ(folder.Names(), names);
}

TEST_F(FileSetTest, WaitsForTheLockOfTheFolderAndLeavesNothingOfIt) {
  // flock belongs to the open file description, so the descriptor that WriteFileSet opens itself
  // has to wait for this one, even within one process.
  const int lock = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  auto written = std::async(std::launch::async, [&] {
    return WriteFileSet(folder.path(), {{"tabla.csv", "new"}});
  });
  // Ample time for the write, had it not waited.
  EXPECT_EQ(written.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  // Temporary files are made only once the lock is held, so a waiting writer has put nothing in
  // the folder.
  EXPECT_EQ(folder.Names(), std::set<std::string>{});
  // This is the only descriptor of that lock, so closing it lets the writer go on.
  close(lock);
  EXPECT_EQ(written.get().error(), "");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"tabla.csv"});
}

TEST_F(FileSetTest, InAReadOnlyFolderKeepsTheOldFile) {
  if (RanAsUnprivilegedUser()) return;
  folder.Write("tabla.csv", "old");
  // Read and search permission are enough to open and lock the folder, so the failure comes later,
  // when the temporary file is created.
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(WriteFileSet(folder.path(), {{"tabla.csv", "new"}}).error(),
            "no se pudo escribir " + folder.PathOf("tabla.csv") + ": permiso denegado");
  EXPECT_EQ(folder.Read("tabla.csv"), "old");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"tabla.csv"});
}

}  // namespace
}  // namespace korumba
