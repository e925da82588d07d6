/*
 * Checks MapFileForever on real files: the view it returns matches the contents byte for byte and
 * outlives the file's name, and whatever is not a regular file gives an exact message with its
 * path.
 */
#include "input/file_input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/temporary_folder.h"

namespace korumba {
namespace {

TEST(MapFileForeverTest, MapsTheWholeFile) {
  TemporaryFolder folder;
  // Long enough to span many memory pages (25 of 4096 bytes); the leading NUL shows that the
  // view's length comes from the file's size, not from a terminator.
  std::string contents(100000, 'x');
  contents[0] = '\0';
  contents.back() = 'z';
  folder.Write("letra.ttf", contents);
  folder.Write("vacia.ttf", "");
  const Result<std::string_view> mapped = MapFileForever(folder.PathOf("letra.ttf"));
  ASSERT_TRUE(mapped) << mapped.error();
  EXPECT_EQ(*mapped, contents);
  // The bytes stay once the file is gone, as when a package replaces it.
  std::filesystem::remove(folder.PathOf("letra.ttf"));
  // The name was removed first, so this makes a new file and leaves the mapped one unshortened.
  folder.Write("letra.ttf", "otra");
  EXPECT_EQ(*mapped, contents);
  const Result<std::string_view> empty = MapFileForever(folder.PathOf("vacia.ttf"));
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_TRUE(empty->empty());
}

TEST(MapFileForeverTest, WhatIsNoRegularFileIsRefusedNamingIt) {
  TemporaryFolder folder;
  // Nobody writes to this pipe, so a blocking open would hang the test here.
  ASSERT_EQ(mkfifo(folder.PathOf("tubo").c_str(), 0600), 0);
  const struct {
    std::string name;
    std::string message;
  } cases[] = {{"falta.ttf", "no se pudo leer PATH: no existe el archivo o la carpeta"},
               {"", "no se pudo leer PATH: es una carpeta"},
               {"tubo", "PATH: no es un archivo común"},
               {"/dev/null", "/dev/null: no es un archivo común"}};
  for (const auto& [name, message] : cases) {
    const std::string path = name.starts_with("/") ? name : folder.PathOf(name);
    const Result<std::string_view> mapped = MapFileForever(path);
    ASSERT_FALSE(mapped) << name;
    std::string expected = message;
    // The message for /dev/null has no PATH and stays as it is.
    if (const size_t at = expected.find("PATH"); at != std::string::npos) {
      expected.replace(at, 4, path);
    }
    EXPECT_EQ(mapped.error(), expected);
  }
}

}  // namespace
}  // namespace korumba
