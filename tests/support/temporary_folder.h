// A fresh folder for a test that writes files, with a tiny language to set it up and look at it:
// Write("plain", "text"), Read("tabla.csv"), Names().
#ifndef KORUMBA_TESTS_SUPPORT_TEMPORARY_FOLDER_H_
#define KORUMBA_TESTS_SUPPORT_TEMPORARY_FOLDER_H_

#include <set>
#include <string>

namespace korumba {

class TemporaryFolder {
 public:
  // Creates a new folder under /tmp. Throws std::runtime_error when it cannot.
  TemporaryFolder();
  // Removes the folder and everything in it, making it writable first.
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  // path()/name; name may hold further folders.
  std::string PathOf(const std::string& name) const;

  // Writes text to the file name, replacing it.
  void Write(const std::string& name, const std::string& text) const;
  // The contents of the file name; "" when it cannot be read.
  std::string Read(const std::string& name) const;
  // The names in the folder name ("" for the folder itself), hidden ones included, so that a
  // temporary file left behind shows. Empty when the folder is missing.
  std::set<std::string> Names(const std::string& name = "") const;

 private:
  std::string path_;
};

}  // namespace korumba

#endif  // KORUMBA_TESTS_SUPPORT_TEMPORARY_FOLDER_H_
