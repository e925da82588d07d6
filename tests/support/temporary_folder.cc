/*
 * Makes a uniquely named folder, joins names to its path and removes the whole tree at the end.
 * Read and Names give an empty result for what is missing.
 */
#include "tests/support/temporary_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace korumba {

TemporaryFolder::TemporaryFolder() {
  // mkdtemp writes the real name over the six X's, so this must be a writable array.
  char folderTemplate[] = "/tmp/korumba-test-XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = folderTemplate;
}

TemporaryFolder::~TemporaryFolder() {
  // A test may have made the folder, or one inside it, read-only.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    if (entry.is_directory(ignored)) {
      // The walk enters a folder only on its next step, after the owner's rights are added here;
      // removing the entries inside needs them too.
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  // The walk does not yield the top folder itself.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::PathOf(const std::string& name) const { return path_ + "/" + name; }

void TemporaryFolder::Write(const std::string& name, const std::string& text) const {
  std::ofstream(PathOf(name), std::ios::binary) << text;
}

std::string TemporaryFolder::Read(const std::string& name) const {
  std::ifstream file(PathOf(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> TemporaryFolder::Names(const std::string& name) const {
  std::set<std::string> names;
  std::error_code ignored;
  // An empty name gives the path with a final slash, which is still the folder.
  for (const auto& entry : std::filesystem::directory_iterator(PathOf(name), ignored)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace korumba
