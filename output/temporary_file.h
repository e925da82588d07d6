// The hidden files that stand in for a file while it is written: a file is filled under a
// temporary name beside its final one and renamed into place only when it is whole, so that no
// reader ever sees part of it.
#ifndef KORUMBA_OUTPUT_TEMPORARY_FILE_H_
#define KORUMBA_OUTPUT_TEMPORARY_FILE_H_

#include <string>
#include <string_view>
#include <vector>

namespace korumba {

// A file that only this process has opened, named ".NAME.korumba-PID-N" in the folder of the
// file NAME that it stands for (PID this process, N the first number free). It is removed at
// destruction, unless Forget says that a rename has taken it.
class TemporaryFile {
 public:
  // Creates the temporary file for finalPath, with the permissions that the umask leaves, as
  // any new file; a failure shows in Fill.
  explicit TemporaryFile(const std::string& finalPath);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& path() const { return path_; }

  // Writes all of bytes and closes the file: 0, or the errno of the step that failed, the
  // creation included. The data is not forced to the disk (no fsync).
  int Fill(std::string_view bytes);
  // For after a rename: the temporary name is gone, and the destructor must not remove a file
  // that someone else may create under it later.
  void Forget() { path_.clear(); }

 private:
  std::string path_;
  int fd_ = -1;
  int creationError_ = 0;
};

// Makes a second name for the file at path, a temporary name as TemporaryFile's, so that the
// file can be put back after something else has been renamed over it. Returns that name, or ""
// when the file system or the file does not allow it (errno says why).
std::string LinkTemporaryName(const std::string& path);

// Removes from folder the temporary files for the files called names (".NAME.korumba-PID-N", as
// TemporaryFile and LinkTemporaryName name them) that a process which no longer exists left there
// (a process killed while it wrote). A temporary file of a running process, and any other file,
// even one named so for another NAME, stays. Errors are ignored: what cannot be removed now is
// tried again the next time.
void RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& names);

}  // namespace korumba

#endif  // KORUMBA_OUTPUT_TEMPORARY_FILE_H_
