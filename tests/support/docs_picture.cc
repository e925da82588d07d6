/*
 * Compares a drawing with its stored file, or overwrites that file when the environment asks for
 * it.
 */
#include "tests/support/docs_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace korumba {

void ExpectDocsPicture(const std::string& name, const std::string& bytes) {
  // Three steps up from tests/support/docs_picture.cc lead to the root of the sources.
  const std::string path =
      (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "docs" / name)
          .string();
  const char* update = std::getenv("KORUMBA_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  std::ifstream file(path, std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(file)), {});
  // Comparing inside EXPECT_TRUE keeps a failure from printing both pictures.
  EXPECT_TRUE(stored == bytes) << path << " is not the current drawing: rewrite it with "
                               << "KORUMBA_UPDATE_GOLDEN=1";
}

}  // namespace korumba
