#include "output/file_set.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "base/system_error.h"
#include "output/file_output.h"
#include "output/signals_held_back.h"
#include "output/temporary_file.h"

namespace korumba {
namespace {

std::string PathIn(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

// The lock on a folder: flock on the folder itself, so that no file is made for it and none is
// left behind.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Waits until this process holds the lock: 0, or the errno of the step that failed.
  int Acquire(const std::string& folder);
  // Lets the lock go; nothing when it is not held.
  void Release();

 private:
  int fd_ = -1;
};

int FolderLock::Acquire(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int locked;
  do {
    locked = flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int errorNumber = errno;
    close(fd);
    return errorNumber;
  }
  fd_ = fd;
  return 0;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

// A file renamed into place or removed, and how to undo that.
struct Replacement {
  std::string path;
  bool hadFile;            // path held a file, or anything else, before
  std::string secondName;  // a second name of what path held, or "" when none could be made
};

// Undoes the renames and removals of done, last first. An earlier file without a second name
// cannot come back; that happens only where the file system has no hard links.
void PutBack(const std::vector<Replacement>& done) {
  for (auto replacement = done.rbegin(); replacement != done.rend(); ++replacement) {
    if (!replacement->secondName.empty()) {
      rename(replacement->secondName.c_str(), replacement->path.c_str());
    } else if (!replacement->hadFile) {
      unlink(replacement->path.c_str());
    }
  }
}

// The work of WriteFileSet once the folder is locked.
Status PlaceFiles(const std::string& folder, const std::vector<NamedContents>& files) {
  // Null for a file without bytes.
  std::vector<std::unique_ptr<TemporaryFile>> temporaries;
  for (const NamedContents& file : files) {
    if (!file.bytes) {
      temporaries.push_back(nullptr);
      continue;
    }
    const std::string path = PathIn(folder, file.name);
    temporaries.push_back(std::make_unique<TemporaryFile>(path));
    if (const int errorNumber = temporaries.back()->Fill(*file.bytes); errorNumber != 0) {
      return Failure{SystemErrorMessage("escribir", path, errorNumber)};
    }
  }
  std::vector<Replacement> done;
  for (size_t i = 0; i < files.size(); ++i) {
    Replacement replacement{PathIn(folder, files[i].name), false, ""};
    struct stat status;
    replacement.hadFile = lstat(replacement.path.c_str(), &status) == 0;
    const TemporaryFile* temporary = temporaries[i].get();
    if (!temporary && !replacement.hadFile) continue;
    if (replacement.hadFile) replacement.secondName = LinkTemporaryName(replacement.path);
    const int placed = temporary ? rename(temporary->path().c_str(), replacement.path.c_str())
                                 : unlink(replacement.path.c_str());
    if (placed != 0) {
      const int errorNumber = errno;
      if (!replacement.secondName.empty()) unlink(replacement.secondName.c_str());
      PutBack(done);
      return Failure{
          SystemErrorMessage(temporary ? "escribir" : "borrar", replacement.path, errorNumber)};
    }
    if (temporary) temporaries[i]->Forget();
    done.push_back(std::move(replacement));
  }
  for (const Replacement& replacement : done) {
    if (!replacement.secondName.empty()) unlink(replacement.secondName.c_str());
  }
  return {};
}

}  // namespace

Status WriteFileSet(const std::string& folder, const std::vector<NamedContents>& files) {
  const bool folderExisted = FolderExists(folder);
  if (Status made = MakeFolder(folder); !made) return made;
  FolderLock lock;
  const int lockError = lock.Acquire(folder);
  const SignalsHeldBack heldBack;
  Status placed;
  if (lockError != 0) {
    placed = Failure{SystemErrorMessage("escribir en la carpeta", folder, lockError)};
  } else {
    std::vector<std::string> names;
    for (const NamedContents& file : files) names.push_back(file.name);
    RemoveStaleTemporaries(folder, names);
    placed = PlaceFiles(folder, files);
  }
  lock.Release();
  // rmdir leaves a folder that someone else has put something in meanwhile.
  if (!placed && !folderExisted) rmdir(folder.c_str());
  return placed;
}

}  // namespace korumba
